#include "framework/json/KelJSONData.h"

#include "platform/core/BinaryStream.h"
#include "framework/json/KelJSONBinaryTag.h"
#include "framework/json/KelJSONNumbers.h"

namespace Kelmont {
std::shared_ptr<KelJSONData> KelJSONData::Create(std::string_view aText) {
    auto data = std::shared_ptr<KelJSONData>(new KelJSONData());
    data->SetValue(std::string(aText));
    return data;
}

#define KEL_JSON_DATA_CREATE(aName, aType, aSetter)                                                                                        \
    std::shared_ptr<KelJSONData> KelJSONData::aName(aType aValue) {                                                                        \
        auto data = std::shared_ptr<KelJSONData>(new KelJSONData());                                                                       \
        data->aSetter(aValue);                                                                                                             \
        return data;                                                                                                                       \
    }
KEL_JSON_DATA_CREATE(CreateInt, int32_t, SetAsInt)
KEL_JSON_DATA_CREATE(CreateFloat, float, SetAsFloat)
KEL_JSON_DATA_CREATE(CreateDouble, double, SetAsDouble)
KEL_JSON_DATA_CREATE(CreateBool, bool, SetAsBool)
KEL_JSON_DATA_CREATE(CreateVector2, const Platform::Vec2&, SetAsVector2)
KEL_JSON_DATA_CREATE(CreateVector3, const Platform::Vec3&, SetAsVector3)
KEL_JSON_DATA_CREATE(CreateQuaternion, const Platform::Quat&, SetAsQuaternion)
KEL_JSON_DATA_CREATE(CreateColor, const Platform::Color&, SetAsColor)
#undef KEL_JSON_DATA_CREATE

namespace {

/// Whether the text is exactly the integer text of its own AsInt value. Such a text starts with a
/// digit or '-', which settles most texts without converting anything.
bool IsOwnIntegerText(const std::string& aText) {
    if (aText.empty() || !((aText[0] >= '0' && aText[0] <= '9') || aText[0] == '-'))
        return false;
    return aText == JsonNumbers::FormatInt(JsonNumbers::ParseInt(aText));
}

} // namespace

std::string KelJSONData::ToString() const {
    if (IsOwnIntegerText(_value)) {
        return _value;
    }
    return "\"" + Escape(_value) + "\"";
}

void KelJSONData::Serialize(Platform::BinaryWriter& aWriter) const {
    if (IsOwnIntegerText(_value)) {
        const int32_t asInt = JsonNumbers::ParseInt(_value);
        aWriter.WriteByte(static_cast<uint8_t>(KelJSONBinaryTag::IntValue));
        aWriter.WriteInt32(asInt);
        return;
    }
    const float asFloat = JsonNumbers::ParseFloat(_value);
    if (_value == JsonNumbers::FormatFloat(asFloat)) {
        aWriter.WriteByte(static_cast<uint8_t>(KelJSONBinaryTag::FloatValue));
        aWriter.WriteFloat(asFloat);
        return;
    }
    const double asDouble = JsonNumbers::ParseDouble(_value);
    if (_value == JsonNumbers::FormatDouble(asDouble)) {
        aWriter.WriteByte(static_cast<uint8_t>(KelJSONBinaryTag::DoubleValue));
        aWriter.WriteDouble(asDouble);
        return;
    }
    const bool asBool = JsonNumbers::ParseBool(_value);
    if (_value == JsonNumbers::FormatBool(asBool)) {
        aWriter.WriteByte(static_cast<uint8_t>(KelJSONBinaryTag::BoolValue));
        aWriter.WriteByte(asBool ? 1 : 0);
        return;
    }
    KelJSONItem::Serialize(aWriter);
}

} // namespace Kelmont
