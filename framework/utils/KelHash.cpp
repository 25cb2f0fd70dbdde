/*
 * Hashes text so that the same text gives the same number as UTF-8 or as UTF-16. Pure ASCII is
 * hashed byte by byte without a conversion; a single byte from 0x80 up sends the whole text
 * through UTF-16 first. Both overloads end in HashUnits.
 */
#include "framework/utils/KelHash.h"

#include "platform/core/TextCodec.h"

namespace Kelmont {
namespace {

// Two djb2 accumulators over alternate code units, joined as h1 + h2 * 1566083941.
template <typename Unit>
int32_t HashUnits(std::basic_string_view<Unit> aUnits) {
    uint32_t h1 = 5381;
    uint32_t h2 = 5381;
    for (size_t i = 0; i < aUnits.size(); i += 2) {
        const auto first = static_cast<uint32_t>(static_cast<std::make_unsigned_t<Unit>>(aUnits[i]));
        if (first == 0)
            break;
        // Unsigned arithmetic, so overflow wraps modulo 2^32. For "a" h1 becomes 177573 ^ 97 =
        // 177604, while h2 stays 5381.
        h1 = (h1 * 33u) ^ first;
        if (i + 1 >= aUnits.size())
            break;
        const auto second = static_cast<uint32_t>(static_cast<std::make_unsigned_t<Unit>>(aUnits[i + 1]));
        if (second == 0)
            break;
        h2 = (h2 * 33u) ^ second;
    }
    return static_cast<int32_t>(h1 + h2 * 1566083941u);
}

} // namespace

int32_t KelHash::Get(std::string_view aText) {
    for (const char c : aText) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            // Converting inside the call keeps a temporary string alive until HashUnits has read
            // the view.
            return HashUnits(std::u16string_view(Platform::TextCodec::Utf8ToUtf16(aText)));
        }
    }
    // ASCII bytes are their own UTF-16 code units.
    return HashUnits(aText);
}

int32_t KelHash::Get(std::u16string_view aUnits) { return HashUnits(aUnits); }

} // namespace Kelmont
