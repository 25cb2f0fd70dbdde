/*
 * Translates between the device enums and their text. Device types and platforms each have one
 * table that serves both directions, so a name that is printed can also be parsed back; parsing
 * ignores case and yields nullopt for text it does not recognise. The returned views point at
 * string literals and stay valid for the whole run.
 */
#include "platform/device/DeviceTypes.h"

#include <string>

#include "platform/core/AsciiText.h"

namespace Platform {
namespace {

using AsciiText::EqualsIgnoreCase;

// A new device type needs a row here, or it prints as "Unknown" and cannot be parsed.
constexpr std::pair<DeviceType, const char*> kDeviceTypes[] = {{DeviceType::Unknown, "Unknown"},
                                                               {DeviceType::Handheld, "Handheld"},
                                                               {DeviceType::Console, "Console"},
                                                               {DeviceType::Desktop, "Desktop"}};

constexpr std::pair<PlatformKind, const char*> kPlatforms[] = {{PlatformKind::Linux, "Linux"}, {PlatformKind::Windows, "Windows"},
                                                               {PlatformKind::MacOS, "MacOS"}, {PlatformKind::Android, "Android"},
                                                               {PlatformKind::IOS, "IOS"},     {PlatformKind::Other, "Other"}};

} // namespace

std::string_view DeviceTypeName(DeviceType aType) {
    for (const auto& [type, name] : kDeviceTypes) {
        if (type == aType)
            return name;
    }
    return "Unknown";
}

// The text "unknown" is a valid name and yields DeviceType::Unknown, which differs from the
// nullopt given for unrecognised text.
std::optional<DeviceType> ParseDeviceType(std::string_view aText) {
    for (const auto& [type, name] : kDeviceTypes) {
        if (EqualsIgnoreCase(aText, name))
            return type;
    }
    return std::nullopt;
}

std::string_view PlatformName(PlatformKind aKind) {
    for (const auto& [kind, name] : kPlatforms) {
        if (kind == aKind)
            return name;
    }
    return "Other";
}

std::optional<PlatformKind> ParsePlatform(std::string_view aText) {
    for (const auto& [kind, name] : kPlatforms) {
        if (EqualsIgnoreCase(aText, name))
            return kind;
    }
    // SDL_GetPlatform says "Mac OS X", whose blanks keep it from matching the table's name.
    if (EqualsIgnoreCase(aText, "Mac OS X") || EqualsIgnoreCase(aText, "macOS"))
        return PlatformKind::MacOS;
    if (EqualsIgnoreCase(aText, "iOS"))
        return PlatformKind::IOS;
    return std::nullopt;
}

std::string_view OrientationName(ScreenOrientation aOrientation) {
    switch (aOrientation) {
    case ScreenOrientation::Portrait: return "Portrait";
    case ScreenOrientation::PortraitUpsideDown: return "PortraitUpsideDown";
    case ScreenOrientation::LandscapeLeft: return "LandscapeLeft";
    case ScreenOrientation::LandscapeRight: return "LandscapeRight";
    }
    return "Portrait";
}

} // namespace Platform
