#pragma once
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace Kelmont {

/// The shared string hash by which pools, property-machine states and localisation texts are
/// found. Every stored hash is made with this function, so it must never change.
struct KelHash {
    /// Hash of a UTF-8 text, taken over its UTF-16 code units.
    [[nodiscard]] static int32_t Get(std::string_view aText);
    /// Hash of UTF-16 code units; stops at a unit 0.
    [[nodiscard]] static int32_t Get(std::u16string_view aUnits);
};

} // namespace Kelmont
