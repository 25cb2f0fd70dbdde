#pragma once
#include <cstdint>

#include "platform/core/EnumInfo.h"

namespace Vexmire {

/// How a haptic item vibrates.
enum class HapticKind : int32_t {
    Simple = 0,   // a preset pattern of the haptics service
    Emphasis = 1, // one short pulse with amplitude and frequency
    Constant = 2, // a steady vibration with amplitude, frequency and duration
};

inline const Platform::EnumInfo& DescribeEnum(HapticKind) {
    static const auto info = Platform::EnumInfo::Make<HapticKind>(
        "HapticKind", {{"Simple", HapticKind::Simple}, {"Emphasis", HapticKind::Emphasis}, {"Constant", HapticKind::Constant}});
    return info;
}

} // namespace Vexmire
