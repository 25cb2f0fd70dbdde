#pragma once
#include <string>
#include <string_view>

namespace Vexmire {

/// Makes new text keys: three characters, a hyphen, three characters, from a 36-character
/// alphabet (digits 1 to 9 and 0, then the capitals in keyboard-row order).
struct ShortUID {
    static constexpr std::string_view chars = "1234567890QWERTYUIOPASDFGHJKLZXCVBNM";

    /// A new random key, such as "2NE-9A2", drawn from the framework's random source. Keys are
    /// not checked for uniqueness.
    [[nodiscard]] static std::string GetUID();
};

} // namespace Vexmire
