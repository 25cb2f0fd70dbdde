#pragma once
#include <string>

#include "platform/assets/Asset.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Vec2.h"

namespace Kelmont::Tools {

/// The developer overlay's defaults: a data asset at the resource path "tools_settings". Its
/// groups are Global Settings, Console, Fps, Memory, Cheats and Monitor; the visibility and
/// position of each widget seed the layout while no "tools_save" document exists.
class ToolsSettings : public Platform::Asset {
public:
    static constexpr const char* ResourcePath = "tools_settings";

    // Global Settings
    bool showOpenButton = true;          // the debug panel's open button
    int countOfTouchesForSwipe = 3;      // fingers of the open and close swipe
    float toolbarUpdateInterval = 0.75f; // read by nothing in the overlay
    // Console
    bool consoleVisible = true;
    float transparency = 0.75f;
    bool openConsoleOnErrors = true;
    bool randomColorsForGroups = false;
    bool executeOnAutoComplete = true;
    bool clampLines = true;
    int clampCount = 100;
    int linesLimit = 250;
    // Fps
    bool fpsVisible = true;
    Platform::Vec2 fpsPosition{303.0f, -250.0f};
    float fpsUpdateInterval = 0.25f; // seconds between chart samples
    // Memory
    bool memoryVisible = true;
    Platform::Vec2 memoryPosition{-434.0f, -250.0f};
    float memoryUpdateInterval = 1.0f; // seconds between samples
    // Cheats
    bool cheatsVisible = true;
    Platform::Vec2 cheatsPosition{508.0f, 176.0f};
    // Monitor
    bool monitorVisible = true;
    Platform::Vec2 monitorPosition{-68.0f, -250.0f};

    static void Describe(Platform::TypeBuilder<ToolsSettings>& aType);
};

/// The build's version text: a data asset at the resource path "build_version", shown by the
/// credits screen and the console's system report.
class BuildVersion : public Platform::Asset {
public:
    static constexpr const char* ResourcePath = "build_version";

    std::string value = "0";

    static void Describe(Platform::TypeBuilder<BuildVersion>& aType);
};

} // namespace Kelmont::Tools
