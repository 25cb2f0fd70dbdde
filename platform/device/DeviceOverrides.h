#pragma once
#include <optional>
#include <string>

#include "platform/device/DeviceTypes.h"
#include "platform/device/SystemLanguage.h"

namespace Platform {

/// Device facts fixed from outside (the command line, tests) in place of what the system reports.
struct DeviceOverrides {
    std::optional<SystemLanguage> language; // --language
    std::optional<DeviceType> deviceType;   // --device
    std::optional<PlatformKind> platform;   // --platform
    std::optional<int> screenWidth;         // --screen WxH, pixels
    std::optional<int> screenHeight;
    std::optional<RefreshRate> refreshRate; // --refresh-rate
    std::optional<std::string> appVersion;  // --app-version
};

} // namespace Platform
