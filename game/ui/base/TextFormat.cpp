/*
 * Fills numbered placeholders such as {0} or {1:0.00} in a text, with invariant-culture numbers.
 * Format scans the text once from left to right and passes each valid placeholder's argument and
 * spec to FormatArg. That function tries the spec as a digit pattern first, through ReadPattern
 * and WithPattern, and otherwise as a letter with an optional precision. A placeholder that cannot
 * be resolved is no error: it stays in the output as written.
 */
#include "game/ui/base/TextFormat.h"

#include <vector>

#include "platform/core/NumberFormat.h"

namespace Vexmire {

namespace {

namespace NF = Platform::NumberFormat;

// A custom numeric pattern of '0' and '#' with at most one '.': the least number of integer
// digits (its zeros before the point) and of decimals (zeros after it), and the most decimals.
bool ReadPattern(std::string_view aSpec, int& aIntegerDigits, int& aMinDecimals, int& aMaxDecimals) {
    // The outputs are overwritten even when the pattern is rejected, so they count only after a
    // true result. "0.0#" yields 1 integer digit, at least 1 decimal and at most 2.
    aIntegerDigits = aMinDecimals = aMaxDecimals = 0;
    bool point = false;
    for (char c : aSpec) {
        if (c == '.') {
            if (point)
                return false;
            point = true;
        } else if (c == '0') {
            ++(point ? aMinDecimals : aIntegerDigits);
            if (point)
                ++aMaxDecimals;
        } else if (c == '#') {
            // A '#' before the point requires nothing, so it leaves the counts alone.
            if (point)
                ++aMaxDecimals;
        } else {
            return false;
        }
    }
    return !aSpec.empty();
}

std::string WithPattern(double aValue, int aIntegerDigits, int aMinDecimals, int aMaxDecimals) {
    // Formats with the most decimals allowed and then trims. 2.5 with "0.0#" becomes "2.50" and is
    // cut to "2.5"; 2 with "0.##" becomes "2.00", then "2.", and finally loses the point.
    std::string text = NF::FormatFixed(aValue, aMaxDecimals, Platform::Culture::Invariant());
    // The sign is set aside so that padding zeros go behind it: -5 with "000" becomes "-005".
    const bool negative = !text.empty() && text[0] == '-';
    std::string digits = negative ? text.substr(1) : text;
    size_t point = digits.find('.');
    if (point != std::string::npos) {
        // Optional decimals ('#') drop their trailing zeros, down to the required ones.
        size_t keep = digits.size();
        while (keep > point + 1 + static_cast<size_t>(aMinDecimals) && digits[keep - 1] == '0')
            --keep;
        digits.resize(keep);
        if (digits.back() == '.')
            digits.pop_back();
    }
    // Searched again because the trimming may have removed the point.
    point = digits.find('.');
    const size_t integerLength = point == std::string::npos ? digits.size() : point;
    if (integerLength == 1 && digits[0] == '0' && aIntegerDigits == 0 && point != std::string::npos)
        digits.erase(0, 1); // "#.00" of 0.5 is ".50"
    else if (static_cast<int>(integerLength) < aIntegerDigits)
        digits.insert(0, static_cast<size_t>(aIntegerDigits) - integerLength, '0');
    return (negative ? "-" : "") + digits;
}

std::string FormatArg(const TextFormat::Arg& aArg, std::string_view aSpec, bool& aOk) {
    aOk = true;
    using Kind = TextFormat::Arg::Kind;
    // Text ignores its spec, so even a malformed one does not make it fail.
    if (aArg.kind == Kind::Text)
        return aArg.text;
    const double value = aArg.kind == Kind::Integer ? static_cast<double>(aArg.integer) : aArg.real;
    if (aSpec.empty()) {
        if (aArg.kind == Kind::Integer)
            return NF::FormatInt(aArg.integer, Platform::Culture::Invariant());
        // A float is narrowed back before formatting, so its own precision applies rather than the
        // extra digits of the widened double.
        return aArg.kind == Kind::Float ? NF::FormatFloat(static_cast<float>(value), Platform::Culture::Invariant())
                                        : NF::FormatDouble(value, Platform::Culture::Invariant());
    }
    int integerDigits = 0, minDecimals = 0, maxDecimals = 0;
    if (ReadPattern(aSpec, integerDigits, minDecimals, maxDecimals))
        return WithPattern(value, integerDigits, minDecimals, maxDecimals);
    const bool standard = (aSpec[0] >= 'A' && aSpec[0] <= 'Z') || (aSpec[0] >= 'a' && aSpec[0] <= 'z');
    bool digitsOnly = true;
    for (size_t i = 1; i < aSpec.size(); ++i)
        digitsOnly = digitsOnly && aSpec[i] >= '0' && aSpec[i] <= '9';
    // Accepts one letter and up to two digits: "F2" and "N10" pass, while "F123" and "2F" are
    // refused. Reading aSpec[0] above is valid because an empty spec has already returned.
    if (!standard || !digitsOnly || aSpec.size() > 3) {
        aOk = false;
        return {};
    }
    return NF::Format(value, aSpec, Platform::Culture::Invariant(), aArg.kind == Kind::Float);
}

} // namespace

std::string TextFormat::Format(std::string_view aFormat, std::initializer_list<Arg> aArgs) {
    // The pointers give access by index without copying the arguments; they stay valid because the
    // caller's list lives for the whole call.
    const std::vector<const Arg*> args = [&] {
        std::vector<const Arg*> list;
        for (const Arg& arg : aArgs)
            list.push_back(&arg);
        return list;
    }();
    std::string out;
    size_t i = 0;
    while (i < aFormat.size()) {
        const char c = aFormat[i];
        // Doubled braces are handled before placeholders, so "{{0}}" comes out as "{0}" and is not
        // filled in.
        if ((c == '{' || c == '}') && i + 1 < aFormat.size() && aFormat[i + 1] == c) {
            out += c;
            i += 2;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        const size_t close = aFormat.find('}', i + 1);
        // With no closing brace this stays empty, and the checks below then reject the
        // placeholder.
        const std::string_view inside = close == std::string_view::npos ? std::string_view() : aFormat.substr(i + 1, close - i - 1);
        const size_t colon = inside.find(':');
        const std::string_view index = inside.substr(0, colon);
        size_t number = 0;
        // At most three digits are allowed, which caps an accepted number at 999 and rules out
        // overflow.
        bool ok = close != std::string_view::npos && !index.empty() && index.size() <= 3;
        for (char d : index) {
            ok = ok && d >= '0' && d <= '9';
            number = number * 10 + static_cast<size_t>(d - '0');
        }
        // Must precede the lookup of args[number], which has no range check of its own.
        ok = ok && number < args.size();
        std::string text;
        if (ok)
            text = FormatArg(*args[number], colon == std::string_view::npos ? std::string_view() : inside.substr(colon + 1), ok);
        if (!ok) {
            // Only the brace is copied and scanning resumes right behind it, so a later
            // placeholder is still found: "{a {0}" with the argument 7 gives "{a 7".
            out += c; // stays as written
            ++i;
            continue;
        }
        // The inserted text is not scanned again, so braces inside an argument are kept literally.
        out += text;
        i = close + 1;
    }
    return out;
}

} // namespace Vexmire
