#pragma once
#include <string>
#include <vector>

namespace Vexmire {

/// One screen resolution and the refresh rates it supports, each listed once.
struct ResolutionItem {
    int width = 0;                // pixels
    int height = 0;               // pixels
    std::vector<int> refreshRate; // Hz, in the order they were added

    /// Adds a rate unless it is listed.
    ResolutionItem& AddRefresRate(int aValue);
    /// A copy of the rates.
    [[nodiscard]] std::vector<int> RefreshRateValues() const { return refreshRate; }
    [[nodiscard]] int Count() const { return static_cast<int>(refreshRate.size()); }
    /// "1920x1080".
    [[nodiscard]] std::string ToString() const;
};

} // namespace Vexmire
