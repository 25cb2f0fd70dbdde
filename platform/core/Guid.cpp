/*
 * Creates, reads and prints 128-bit identifiers. New and Seed share one random engine behind a
 * mutex, while Parse and ToString work only on their own data. Both text directions use the byte
 * order of the array, so ToString output parses back to the same value.
 */
#include "platform/core/Guid.h"

#include <mutex>
#include <random>

#include "platform/core/AsciiText.h"

namespace Platform {
namespace {

struct GuidSource {
    std::mutex mutex;
    std::mt19937_64 engine{std::random_device{}()};
};

GuidSource& Source() {
    static GuidSource source;
    return source;
}

} // namespace

Guid Guid::New() {
    Guid guid;
    {
        GuidSource& source = Source();
        // Both draws happen under one lock, so the two halves are consecutive engine outputs and a
        // seeded run gives the same GUIDs in the same order.
        std::lock_guard lock(source.mutex);
        const uint64_t high = source.engine();
        const uint64_t low = source.engine();
        for (int i = 0; i < 8; ++i) {
            // The most significant byte goes first: the top 8 bits of high land in bytes[0], its
            // lowest 8 in bytes[7].
            guid.bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(high >> (56 - 8 * i));
            guid.bytes[static_cast<size_t>(8 + i)] = static_cast<uint8_t>(low >> (56 - 8 * i));
        }
    }
    // Only the upper four bits change, so 0xAB becomes 0x4B; in bytes[8] below only the top two
    // do, so 0xFF becomes 0xBF.
    guid.bytes[6] = static_cast<uint8_t>((guid.bytes[6] & 0x0F) | 0x40); // version 4
    guid.bytes[8] = static_cast<uint8_t>((guid.bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    return guid;
}

void Guid::Seed(uint64_t aSeed) {
    GuidSource& source = Source();
    std::lock_guard lock(source.mutex);
    source.engine.seed(aSeed);
}

std::optional<Guid> Guid::Parse(std::string_view aText) {
    aText = AsciiText::Trim(aText);
    // The brackets must match. A mixed pair keeps its 38 characters and fails the length test
    // below.
    if (aText.size() == 38 && ((aText.front() == '{' && aText.back() == '}') || (aText.front() == '(' && aText.back() == ')'))) {
        aText = aText.substr(1, 36);
    }
    const bool hyphenated = aText.size() == 36;
    if (!hyphenated && aText.size() != 32) {
        return std::nullopt;
    }
    Guid guid;
    size_t digit = 0;
    for (size_t i = 0; i < aText.size(); ++i) {
        if (hyphenated && (i == 8 || i == 13 || i == 18 || i == 23)) {
            if (aText[i] != '-')
                return std::nullopt;
            continue;
        }
        const int value = AsciiText::HexDigitValue(aText[i]);
        if (value < 0)
            return std::nullopt;
        // digit counts hex digits without the hyphens, two per byte, high half first. At i = 9
        // digit is 8, the high half of bytes[4]. The OR relies on the bytes starting at zero.
        guid.bytes[digit / 2] = static_cast<uint8_t>(guid.bytes[digit / 2] | (digit % 2 == 0 ? value << 4 : value));
        ++digit;
    }
    return guid;
}

std::string Guid::ToString() const {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            out += '-';
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 0xF];
    }
    return out;
}

} // namespace Platform
