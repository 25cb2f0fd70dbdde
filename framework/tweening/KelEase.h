/*
 * Ties each ease number to its spelling, so that code can print an ease and data files can name
 * one. The name table is indexed by the enum's value, and the enum description is built by walking
 * that same table, so both directions share one set of spellings.
 */
#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "platform/core/EnumInfo.h"

namespace Kelmont::Tweening {

/// The ease names of tweens; the curves behind them come from the "tween_preset" asset.
enum class KelEase {
    Linear = 0,
    InSine = 1,
    OutSine = 2,
    InOutSine = 3,
    InQuad = 4,
    OutQuad = 5,
    InOutQuad = 6,
    InCubic = 7,
    OutCubic = 8,
    InOutCubic = 9,
    InQuart = 10,
    OutQuart = 11,
    InOutQuart = 12,
    InQuint = 13,
    OutQuint = 14,
    InOutQuint = 15,
    InBack = 16,
    OutBack = 17,
    InOutBack = 18,
    InElastic = 19,
    OutElastic = 20,
    InOutElastic = 21,
    InBounce = 22,
    OutBounce = 23,
    InOutBounce = 24,
};

// One more than the last value, InOutBounce = 24. The values run from 0 without gaps, which is
// what lets a value serve as a table index.
inline constexpr int kEaseCount = 25;

// Entry i must spell the enumerator of value i: entry 7 is InCubic. A list that is too short would
// still compile and leave empty names at its end.
inline constexpr std::array<std::string_view, kEaseCount> kEaseNames = {
    "Linear",     "InSine",    "OutSine",    "InOutSine",    "InQuad",   "OutQuad",   "InOutQuad",   "InCubic", "OutCubic",
    "InOutCubic", "InQuart",   "OutQuart",   "InOutQuart",   "InQuint",  "OutQuint",  "InOutQuint",  "InBack",  "OutBack",
    "InOutBack",  "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce", "InOutBounce",
};

// A number cast from outside 0 to 24 gives an empty view instead of a read past the table.
[[nodiscard]] constexpr std::string_view EaseName(KelEase aEase) {
    const int index = static_cast<int>(aEase);
    return index >= 0 && index < kEaseCount ? kEaseNames[static_cast<size_t>(index)] : std::string_view();
}

/// Data files spell eases by name; names are read back through this description.
inline const Platform::EnumInfo& DescribeEnum(KelEase) {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const Platform::EnumInfo info = [] {
        std::vector<Platform::EnumInfo::Entry> entries;
        for (int i = 0; i < kEaseCount; ++i) {
            entries.push_back({std::string(kEaseNames[static_cast<size_t>(i)]), i});
        }
        return Platform::EnumInfo("KelEase", std::move(entries));
    }();
    return info;
}

} // namespace Kelmont::Tweening
