#pragma once
#include <string>

namespace Kelmont {

struct BooleanExtension {
    /// "●" for true, "○" for false: a compact flag for overlays and logs.
    [[nodiscard]] static std::string ToStr(bool aValue) { return aValue ? "\u25CF" : "\u25CB"; }
};

} // namespace Kelmont
