#pragma once
#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

/// A 128-bit identifier. Text form: 36 lowercase characters, hex groups of 8-4-4-4-12 joined by "-".
struct Guid {
    std::array<uint8_t, 16> bytes{}; // in text order

    /// A random (version 4) GUID; safe from any thread.
    [[nodiscard]] static Guid New();
    [[nodiscard]] static constexpr Guid Empty() { return {}; }
    /// Reads "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", the same in braces or parentheses, or 32 hex
    /// digits without hyphens; any letter case and surrounding white space. None otherwise.
    [[nodiscard]] static std::optional<Guid> Parse(std::string_view aText);
    /// Makes New() repeat one sequence from this seed (tests and seeded runs); a fresh process
    /// draws from the system's entropy.
    static void Seed(uint64_t aSeed);

    [[nodiscard]] std::string ToString() const;
    [[nodiscard]] bool IsEmpty() const { return bytes == std::array<uint8_t, 16>{}; }

    friend bool operator==(const Guid&, const Guid&) = default;
    friend auto operator<=>(const Guid&, const Guid&) = default;
};

} // namespace Platform
