/*
 * Makes the texts for the overlay's read-outs, taking small numbers from a shared table and
 * joining them into run times.
 */
#include "framework/tools/ToolsText.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Kelmont::Tools {

const std::string& ToolsText::Number(int aValue) {
    // Built on the first call and kept afterwards, so the returned reference stays valid between
    // calls.
    static const std::array<std::string, TableSize> table = [] {
        std::array<std::string, TableSize> texts;
        for (int i = 0; i < TableSize; ++i)
            texts[static_cast<size_t>(i)] = std::to_string(i);
        return texts;
    }();
    // Out-of-range values take the nearest end: -3 gives "0" and 730 gives "499".
    return table[static_cast<size_t>(std::clamp(aValue, 0, TableSize - 1))];
}

std::string ToolsText::Time(double aSeconds) {
    const float t = static_cast<float>(std::max(0.0, aSeconds));
    const float hours = std::floor(t / 3600.0f);
    const float minutes = std::floor(t / 60.0f) - 60.0f * hours;
    // For 3725 seconds: 1 hour, 62 - 60 = 2 minutes, 3725 - 3720 = 5 seconds.
    const float seconds = std::floor(t - 60.0f * (60.0f * hours + minutes));
    const auto h = static_cast<long long>(hours);
    const int m = static_cast<int>(minutes);
    const int s = static_cast<int>(seconds);
    if (h >= 1) {
        const std::string hourText = h < TableSize ? Number(static_cast<int>(h)) : std::to_string(h);
        return hourText + "h " + Number(m) + "m " + Number(s) + "s";
    }
    if (m < 1)
        return Number(s) + "s";
    return Number(m) + "m " + Number(s) + "s";
}

} // namespace Kelmont::Tools
