// Any text given to the platform's text readers (numbers in every style and two cultures, GUIDs,
// ISO dates): they must return, and what they read must survive being written and read again.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/Culture.h"
#include "platform/core/DateTime.h"
#include "platform/core/Guid.h"
#include "platform/core/NumberFormat.h"
#include "tests/fuzz/FuzzCheck.h"

using namespace Platform;

namespace {

// The last entry is a mixture the named styles do not cover: signs on both sides and a currency
// symbol, without thousands separators or an exponent.
const NumberStyles kStyles[] = {NumberStyles::Integer, NumberStyles::Float, NumberStyles::Number, NumberStyles::Any,
                                NumberStyles::AllowLeadingWhite | NumberStyles::AllowTrailingWhite | NumberStyles::AllowLeadingSign |
                                    NumberStyles::AllowTrailingSign | NumberStyles::AllowDecimalPoint | NumberStyles::AllowCurrencySymbol};

// Tries the text as a double, a float and a 64-bit integer in each style. Refusal is a fine
// result; accepted values are written in the same culture and must read back equal.
void CheckNumbers(std::string_view aText, const Culture& aCulture) {
    for (NumberStyles styles : kStyles) {
        double value = 0.0;
        if (NumberFormat::TryParseDouble(aText, value, aCulture, styles)) {
            // Text beyond the range of a double, such as 1e999, has to be refused, not read as
            // infinity.
            FUZZ_CHECK(std::isfinite(value), "a parsed real is finite");
            double back = 0.0;
            // Read back with Float and not with the style that accepted the input, since the
            // written text may have a form, such as an exponent, which that style does not allow.
            FUZZ_CHECK(NumberFormat::TryParseDouble(NumberFormat::Format(value, "R", aCulture), back, aCulture, NumberStyles::Float) &&
                           back == value,
                       "the round-trip text of a real reads back to it");
        }
        float single = 0.0f;
        if (NumberFormat::TryParseFloat(aText, single, aCulture, styles)) {
            FUZZ_CHECK(std::isfinite(single), "a parsed float is finite");
            float back = 0.0f;
            // Nine significant digits are enough to tell any two floats apart, so exact equality
            // can be asked for.
            FUZZ_CHECK(NumberFormat::TryParseFloat(NumberFormat::FormatGeneral(single, 9, aCulture), back, aCulture, NumberStyles::Float) &&
                           back == single,
                       "nine digits of a float read back to it");
        }
        int64_t whole = 0;
        if (NumberFormat::TryParseInt64(aText, whole, aCulture, styles)) {
            int64_t back = 0;
            FUZZ_CHECK(NumberFormat::TryParseInt64(NumberFormat::FormatInt(whole, aCulture), back, aCulture) && back == whole,
                       "an integer's text reads back to it");
        }
    }
    (void)NumberFormat::Format(static_cast<double>(aText.size()), aText, aCulture);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    const std::string_view text(reinterpret_cast<const char*>(aData), aSize);
    CheckNumbers(text, Culture::Invariant());
    // Dereferenced without a check, so the culture table must know "de-DE". It writes decimals
    // with a comma, which gives the separators a second meaning: "1,5" is one and a half here.
    static const Culture german = *Culture::FromName("de-DE");
    CheckNumbers(text, german);
    (void)Culture::FromName(text);

    if (const auto guid = Guid::Parse(text)) {
        // Both sides are optionals, so a second parse that fails compares unequal and needs no
        // check of its own.
        FUZZ_CHECK(Guid::Parse(guid->ToString()) == guid, "a GUID's text reads back to it");
    }
    if (const auto date = DateTime::ParseIso8601(text)) {
        const auto again = DateTime::ParseIso8601(date->ToIso8601());
        // Compares instants in whole milliseconds, so the two texts may differ in form as long as
        // they name the same moment.
        FUZZ_CHECK(again && again->ToUnixMilliseconds() == date->ToUnixMilliseconds(), "an ISO date's text reads back to the same instant");
    }
    return 0;
}
