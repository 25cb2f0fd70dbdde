/*
 * Converts scalar nodes between text and typed values, and supplies the text escaping and the
 * default binary form. The typed accessors go through the virtual Value and SetValue, so a kind
 * that overrides that pair redirects the accessors it inherits. The number formats are left to
 * JsonNumbers, and no converted value is cached.
 */
#include "framework/json/KelJSONItem.h"

#include "platform/core/BinaryStream.h"
#include "framework/json/KelJSONBinaryTag.h"
#include "framework/json/KelJSONData.h"
#include "framework/json/KelJSONNumbers.h"

namespace Kelmont {

// Goes through the virtual node overload, so a kind that overrides only that one takes plain text
// as well.
void KelJSONItem::Add(std::string_view aKey, std::string_view aValue) { Add(aKey, KelJSONNode(KelJSONData::Create(aValue))); }

// Writes the stored text itself, not Value(), so an override of Value does not change these bytes.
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
    AppendEscaped(out, aText);
    return out;
}

// Copies unescaped runs in one append. For the three characters a"b it appends a, then the escaped
// quote, moves runStart to 2, and the final append adds b.
void KelJSONItem::AppendEscaped(std::string& aOut, std::string_view aText) {
    size_t runStart = 0;
    for (size_t i = 0; i < aText.size(); ++i) {
        const char c = aText[i];
        // Only these seven are escaped; one test settles every printable character but two.
        if (static_cast<unsigned char>(c) >= 0x20 && c != '"' && c != '\\')
            continue;
        const char* escape = nullptr;
        switch (c) {
        case '\b': escape = "\\b"; break;
        case '\t': escape = "\\t"; break;
        case '\n': escape = "\\n"; break;
        case '\f': escape = "\\f"; break;
        case '\r': escape = "\\r"; break;
        case '"': escape = "\\\""; break;
        case '\\': escape = "\\\\"; break;
        // This continue belongs to the for loop: runStart stays put, so the character goes out
        // with its run.
        default: continue; // other control characters are copied unchanged
        }
        aOut.append(aText.data() + runStart, i - runStart);
        aOut.append(escape, 2);
        runStart = i + 1;
    }
    // The rest after the last escape, or the whole text when nothing needed one.
    aOut.append(aText.data() + runStart, aText.size() - runStart);
}

float KelJSONItem::ParseFloat(std::string_view aValue) { return JsonNumbers::ParseFloat(aValue); }
double KelJSONItem::ParseDouble(std::string_view aValue) { return JsonNumbers::ParseDouble(aValue); }

} // namespace Kelmont
