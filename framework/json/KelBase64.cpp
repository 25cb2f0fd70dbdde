/*
 * Converts between bytes and Base64 text, passing each group of three bytes or four characters
 * through one 24-bit integer. Decode removes white space first, so the length check and the search
 * for the last group count only meaningful characters. Empty input gives an empty result in both
 * directions.
 */
#include "framework/json/KelBase64.h"

namespace Kelmont::KelBase64 {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The value from 0 to 63 of one alphabet character, or -1 for others, '=' included; Decode
// therefore handles padding before calling this.
int SextetOf(char aChar) {
    if (aChar >= 'A' && aChar <= 'Z')
        return aChar - 'A';
    if (aChar >= 'a' && aChar <= 'z')
        return aChar - 'a' + 26;
    if (aChar >= '0' && aChar <= '9')
        return aChar - '0' + 52;
    if (aChar == '+')
        return 62;
    if (aChar == '/')
        return 63;
    return -1;
}

} // namespace

std::string Encode(std::span<const uint8_t> aBytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((aBytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= aBytes.size(); i += 3) {
        const uint32_t group = (uint32_t{aBytes[i]} << 16) | (uint32_t{aBytes[i + 1]} << 8) | aBytes[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6)
            text += kAlphabet[(group >> shift) & 0x3F];
    }
    const size_t rest = aBytes.size() - i;
    if (rest > 0) {
        // One or two bytes remain and the missing ones count as zero. The single byte 0x4D gives
        // the group 0x4D0000, whose top sextets are 19 and 16, so the text is TQ==.
        uint32_t group = uint32_t{aBytes[i]} << 16;
        if (rest == 2)
            group |= uint32_t{aBytes[i + 1]} << 8;
        text += kAlphabet[(group >> 18) & 0x3F];
        text += kAlphabet[(group >> 12) & 0x3F];
        text += rest == 2 ? kAlphabet[(group >> 6) & 0x3F] : '=';
        text += '=';
    }
    return text;
}

std::optional<std::vector<uint8_t>> Decode(std::string_view aText) {
    std::string compact;
    compact.reserve(aText.size());
    for (const char c : aText) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            compact += c;
    }
    if (compact.size() % 4 != 0)
        return std::nullopt;
    std::vector<uint8_t> bytes;
    bytes.reserve(compact.size() / 4 * 3);
    for (size_t i = 0; i < compact.size(); i += 4) {
        const bool last = i + 4 == compact.size();
        int padding = 0;
        uint32_t group = 0;
        for (size_t j = 0; j < 4; ++j) {
            const char c = compact[i + j];
            if (c == '=') {
                // Padding only at the end of the last group, at most two, never after data again.
                if (!last || j < 2)
                    return std::nullopt;
                ++padding;
                // Shifting in zeros keeps the data bits in place: TQ== becomes 0x4D0000 with
                // padding 2, and only the byte 0x4D is stored below.
                group <<= 6;
                continue;
            }
            const int sextet = SextetOf(c);
            if (sextet < 0 || padding > 0)
                return std::nullopt;
            group = (group << 6) | static_cast<uint32_t>(sextet);
        }
        bytes.push_back(static_cast<uint8_t>(group >> 16));
        if (padding < 2)
            bytes.push_back(static_cast<uint8_t>(group >> 8));
        if (padding < 1)
            bytes.push_back(static_cast<uint8_t>(group));
    }
    return bytes;
}

} // namespace Kelmont::KelBase64
