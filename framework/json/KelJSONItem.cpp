#include "framework/json/KelJSONItem.h"

#include "platform/core/BinaryStream.h"
#include "framework/json/KelJSONBinaryTag.h"
#include "framework/json/KelJSONData.h"
#include "framework/json/KelJSONNumbers.h"

namespace Kelmont {

void KelJSONItem::Add(std::string_view aKey, std::string_view aValue) { Add(aKey, KelJSONNode(KelJSONData::Create(aValue))); }

void KelJSONItem::Serialize(Platform::BinaryWriter& aWriter) const {
    aWriter.WriteByte(static_cast<uint8_t>(KelJSONBinaryTag::Value));
    aWriter.WriteString(_value);
}

int32_t KelJSONItem::AsInt() { return JsonNumbers::ParseInt(Value()); }
void KelJSONItem::SetAsInt(int32_t aValue) { SetValue(JsonNumbers::FormatInt(aValue)); }
float KelJSONItem::AsFloat() { return JsonNumbers::ParseFloat(Value()); }
void KelJSONItem::SetAsFloat(float aValue) { SetValue(JsonNumbers::FormatFloat(aValue)); }
double KelJSONItem::AsDouble() { return JsonNumbers::ParseDouble(Value()); }
void KelJSONItem::SetAsDouble(double aValue) { SetValue(JsonNumbers::FormatDouble(aValue)); }
bool KelJSONItem::AsBool() { return JsonNumbers::ParseBool(Value()); }
void KelJSONItem::SetAsBool(bool aValue) { SetValue(JsonNumbers::FormatBool(aValue)); }
Platform::Vec2 KelJSONItem::AsVector2() { return JsonNumbers::ParseVector2(Value()); }
void KelJSONItem::SetAsVector2(const Platform::Vec2& aValue) { SetValue(JsonNumbers::FormatVector2(aValue)); }
Platform::Vec3 KelJSONItem::AsVector3() { return JsonNumbers::ParseVector3(Value()); }
void KelJSONItem::SetAsVector3(const Platform::Vec3& aValue) { SetValue(JsonNumbers::FormatVector3(aValue)); }
Platform::Quat KelJSONItem::AsQuaternion() { return JsonNumbers::ParseQuaternion(Value()); }
void KelJSONItem::SetAsQuaternion(const Platform::Quat& aValue) { SetValue(JsonNumbers::FormatQuaternion(aValue)); }
Platform::Color KelJSONItem::AsColor() { return JsonNumbers::ParseColor(Value()); }
void KelJSONItem::SetAsColor(const Platform::Color& aValue) { SetValue(JsonNumbers::FormatColor(aValue)); }

std::string KelJSONItem::Escape(std::string_view aText) {
    std::string out;
    out.reserve(aText.size());
    for (const char c : aText) {
        switch (c) {
        case '\b': out += "\\b"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\f': out += "\\f"; break;
        case '\r': out += "\\r"; break;
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        default: out += c; break;
        }
    }
    return out;
}

float KelJSONItem::ParseFloat(std::string_view aValue) { return JsonNumbers::ParseFloat(aValue); }
double KelJSONItem::ParseDouble(std::string_view aValue) { return JsonNumbers::ParseDouble(aValue); }

} // namespace Kelmont
