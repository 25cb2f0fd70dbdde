#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Platform {

/// The MD5 digest (RFC 1321) of short texts: not a protection of anything, only a stable way to
/// turn a name into bytes (the developer console colours groups by it).
class Md5 {
public:
    using Digest = std::array<uint8_t, 16>;

    /// The digest of aBytes (a UTF-8 text is hashed as its bytes).
    [[nodiscard]] static Digest Hash(std::string_view aBytes);
    /// The digest as 32 hexadecimal digits, lower case unless aUpperCase.
    [[nodiscard]] static std::string HashHex(std::string_view aBytes, bool aUpperCase = false);
};

} // namespace Platform
