#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Kelmont::KelBase64 {

/// Standard Base64 (RFC 4648 alphabet) with '=' padding.
[[nodiscard]] std::string Encode(std::span<const uint8_t> aBytes);
/// The bytes of a padded standard Base64 text; white space is ignored. None for any other
/// character, a misplaced '=' or a length that is no multiple of four.
[[nodiscard]] std::optional<std::vector<uint8_t>> Decode(std::string_view aText);

} // namespace Kelmont::KelBase64
