/*
 * Creates scalar nodes and writes them as text or binary, working from the one text each node
 * stores. The type is not remembered: it is worked out again at every write by testing which
 * conversion reproduces the text exactly. A text that happens to look like an integer is therefore
 * written as one, even if it was created as text. IsOwnIntegerText serves both writers, so a value
 * that is bare in the text form is also the one that gets the integer tag in the binary form.
 */
#include "framework/json/KelJSONData.h"

#include "platform/core/BinaryStream.h"
#include "framework/json/KelJSONBinaryTag.h"
#include "framework/json/KelJSONNumbers.h"

namespace Kelmont {
std::shared_ptr<KelJSONData> KelJSONData::Create(std::string_view aText) {
    auto data = std::make_shared<KelJSONData>(Made{});
    // Stores the text unchanged, with no setter and no conversion, so spellings such as 007
    // survive.
    data->_value.assign(aText);
    return data;
}

// Defines one typed Create: aName is the method, aType its whole parameter type (a const reference
// for the vector, quaternion and colour types) and aSetter the inherited setter that turns the
// value into text.
#define KEL_JSON_DATA_CREATE(aName, aType, aSetter)                                                                                        \
    std::shared_ptr<KelJSONData> KelJSONData::aName(aType aValue) {                                                                        \
        auto data = std::make_shared<KelJSONData>(Made{});                                                                                 \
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
bool IsOwnIntegerText(std::string_view aText) {
    // Integers are written with a '-' and plain digits whatever the device's conventions, so the
    // test is a scan: an optional '-', digits without a leading zero (0 alone, never -0), and a
    // value within 32 bits.
    std::string_view digits = aText;
    const bool negative = !digits.empty() && digits.front() == '-';
    if (negative)
        digits.remove_prefix(1);
    // Covers the empty text and a lone '-'. The largest 32-bit magnitudes have ten digits, so a
    // longer text cannot fit.
    if (digits.empty() || digits.size() > 10)
        return false;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return false;
    }
    if (digits.front() == '0')
        return digits.size() == 1 && !negative;
    if (digits.size() < 10)
        return true;
    // Both sides have ten digits here, so comparing them as text gives the numeric order without
    // any risk of overflow. 2147483647 passes and 2147483648 does not, while -2147483648 passes
    // because the negative limit is one higher.
    return digits <= (negative ? std::string_view("2147483648") : std::string_view("2147483647"));
}

} // namespace

std::string KelJSONData::ToString() const {
    std::string out;
    AppendText(out);
    return out;
}

void KelJSONData::AppendText(std::string& aOut) const {
    if (IsOwnIntegerText(_value)) {
        aOut += _value;
        return;
    }
    aOut += '"';
    AppendEscaped(aOut, _value);
    aOut += '"';
}

void KelJSONData::Serialize(Platform::BinaryWriter& aWriter) const {
    if (IsOwnIntegerText(_value)) {
        // The scan has already proved that the text is a plain integer within 32 bits, so this
        // conversion cannot overflow.
        const int32_t asInt = JsonNumbers::ParseInt(_value);
        aWriter.WriteByte(static_cast<uint8_t>(KelJSONBinaryTag::IntValue));
        aWriter.WriteInt32(asInt);
        return;
    }
    const float asFloat = JsonNumbers::ParseFloat(_value);
    // Float is tried before double because it takes four bytes instead of eight. Comparing the
    // formatted text ensures that nothing is lost: if a float cannot reproduce every character,
    // the double below gets its turn.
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
    // The match is exact, so a spelling of a boolean other than the one FormatBool produces stays
    // text.
    if (_value == JsonNumbers::FormatBool(asBool)) {
        aWriter.WriteByte(static_cast<uint8_t>(KelJSONBinaryTag::BoolValue));
        aWriter.WriteByte(asBool ? 1 : 0);
        return;
    }
    // No typed form reproduces the text, so the base class writes it.
    KelJSONItem::Serialize(aWriter);
}

} // namespace Kelmont
