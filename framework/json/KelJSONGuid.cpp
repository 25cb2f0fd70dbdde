/*
 * Makes random keys from two 64-bit draws, stamping the version and variant bits over the bytes
 * before they are written out as hex.
 */
#include "framework/json/KelJSONGuid.h"

#include <cstdint>
#include <random>

namespace Kelmont::JsonGuid {

std::string NewText() {
    // One generator per thread: documents may be built on worker threads.
    thread_local std::mt19937_64 generator{std::random_device{}()};
    uint8_t bytes[16];
    for (int i = 0; i < 16; i += 8) {
        const uint64_t word = generator();
        // Low byte first by shifting, so the machine's byte order plays no part.
        for (int b = 0; b < 8; ++b) bytes[i + b] = static_cast<uint8_t>(word >> (8 * b));
    }
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    // 0xFF becomes 0xBF: the fourth group starts with 8, 9, a or b.
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0x0F];
    }
    return text;
}

} // namespace Kelmont::JsonGuid
