/*
 * Converts text between UTF-8, UTF-16 and code points, putting U+FFFD where input does not decode.
 * Both UTF-8 readers loop over DecodeUtf8, which moves their index forward, while Utf16ToUtf8
 * joins surrogate pairs and leaves the encoding to AppendUtf8. No state survives a call, so a
 * sequence split across two calls is not joined.
 */
#include "platform/core/TextCodec.h"

namespace Platform::TextCodec {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at aIndex and advances it; malformed input yields U+FFFD and
// consumes one byte, so decoding always makes progress.
char32_t DecodeUtf8(std::string_view aText, size_t& aIndex) {
    // aIndex must be below the size; the callers' loops check that. Without the unsigned cast, a
    // byte such as 0xC3 could be negative and pass for ASCII.
    const auto lead = static_cast<unsigned char>(aText[aIndex]);
    if (lead < 0x80) {
        ++aIndex;
        return lead;
    }
    int extra = 0;
    char32_t cp = 0;
    // The smallest code point that needs this length. It exposes overlong forms: C0 80 decodes to
    // 0, below 0x80.
    char32_t min = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
        min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
        min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
        min = 0x10000;
    } else {
        ++aIndex;
        return kReplacement;
    }
    if (aIndex + static_cast<size_t>(extra) >= aText.size()) {
        ++aIndex;
        return kReplacement;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(aText[aIndex + static_cast<size_t>(i)]);
        // Only the lead is consumed, so the byte that broke the sequence is read again: C3 41
        // gives U+FFFD, then "A".
        if ((next & 0xC0) != 0x80) {
            ++aIndex;
            return kReplacement;
        }
        // E2 82 AC builds up as 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (next & 0x3F);
    }
    // The whole sequence is consumed before the range check, so ED A0 80 (0xD800) gives one
    // U+FFFD, not three.
    aIndex += static_cast<size_t>(extra) + 1;
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return kReplacement;
    }
    return cp;
}

} // namespace

std::u32string Utf8ToUtf32(std::string_view aText) {
    std::u32string out;
    out.reserve(aText.size());
    for (size_t i = 0; i < aText.size();)
        out.push_back(DecodeUtf8(aText, i));
    return out;
}

void AppendUtf8(std::string& aOut, char32_t aCodePoint) {
    char32_t cp = aCodePoint;
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        cp = kReplacement;
    }
    if (cp < 0x80) {
        aOut += static_cast<char>(cp);
    } else if (cp < 0x800) {
        aOut += static_cast<char>(0xC0 | (cp >> 6));
        aOut += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        aOut += static_cast<char>(0xE0 | (cp >> 12));
        aOut += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        aOut += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        aOut += static_cast<char>(0xF0 | (cp >> 18));
        aOut += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        aOut += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        aOut += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::u16string Utf8ToUtf16(std::string_view aText) {
    std::u16string out;
    // Enough for any input: one byte yields at most one unit, and a pair comes from four bytes.
    out.reserve(aText.size());
    size_t i = 0;
    while (i < aText.size()) {
        const char32_t cp = DecodeUtf8(aText, i);
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, which splits into D83D and DE00.
            const char32_t v = cp - 0x10000;
            out += static_cast<char16_t>(0xD800 + (v >> 10));
            out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view aText) {
    std::string out;
    out.reserve(aText.size());
    for (size_t i = 0; i < aText.size(); ++i) {
        const char16_t unit = aText[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < aText.size() && aText[i + 1] >= 0xDC00 && aText[i + 1] <= 0xDFFF) {
            const char32_t cp = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (static_cast<char32_t>(aText[i + 1]) - 0xDC00);
            AppendUtf8(out, cp);
            // Skips the low half, which would otherwise be read as a lone surrogate.
            ++i;
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

} // namespace Platform::TextCodec
