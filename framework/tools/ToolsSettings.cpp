/*
 * Describes two data assets to the platform's type system, field by field, and registers them: the
 * overlay's defaults and the build's version text. There is no logic here; the default values
 * stand in the class definitions.
 */
#include "framework/tools/ToolsSettings.h"

namespace Kelmont::Tools {

// Each name repeats its member's, so the two must be changed together, and a new setting needs its
// own line here. The visibility and position fields have namesakes in ToolsSave, and transparency
// matches consoleTransparency there. The intervals, line limits and other switches have no
// counterpart in the saved layout, so they are read from this asset alone.
void ToolsSettings::Describe(Platform::TypeBuilder<ToolsSettings>& aType) {
    aType.Base<Platform::Asset>();
    aType.Field("showOpenButton", &ToolsSettings::showOpenButton).Serialized();
    aType.Field("countOfTouchesForSwipe", &ToolsSettings::countOfTouchesForSwipe).Serialized();
    aType.Field("toolbarUpdateInterval", &ToolsSettings::toolbarUpdateInterval).Serialized();
    aType.Field("consoleVisible", &ToolsSettings::consoleVisible).Serialized();
    aType.Field("transparency", &ToolsSettings::transparency).Serialized();
    aType.Field("openConsoleOnErrors", &ToolsSettings::openConsoleOnErrors).Serialized();
    aType.Field("randomColorsForGroups", &ToolsSettings::randomColorsForGroups).Serialized();
    aType.Field("executeOnAutoComplete", &ToolsSettings::executeOnAutoComplete).Serialized();
    aType.Field("clampLines", &ToolsSettings::clampLines).Serialized();
    aType.Field("clampCount", &ToolsSettings::clampCount).Serialized();
    aType.Field("linesLimit", &ToolsSettings::linesLimit).Serialized();
    aType.Field("fpsVisible", &ToolsSettings::fpsVisible).Serialized();
    aType.Field("fpsPosition", &ToolsSettings::fpsPosition).Serialized();
    aType.Field("fpsUpdateInterval", &ToolsSettings::fpsUpdateInterval).Serialized();
    aType.Field("memoryVisible", &ToolsSettings::memoryVisible).Serialized();
    aType.Field("memoryPosition", &ToolsSettings::memoryPosition).Serialized();
    aType.Field("memoryUpdateInterval", &ToolsSettings::memoryUpdateInterval).Serialized();
    aType.Field("cheatsVisible", &ToolsSettings::cheatsVisible).Serialized();
    aType.Field("cheatsPosition", &ToolsSettings::cheatsPosition).Serialized();
    aType.Field("monitorVisible", &ToolsSettings::monitorVisible).Serialized();
    aType.Field("monitorPosition", &ToolsSettings::monitorPosition).Serialized();
}

// The version is kept as text, so it need not be a plain number.
void BuildVersion::Describe(Platform::TypeBuilder<BuildVersion>& aType) {
    aType.Base<Platform::Asset>();
    aType.Field("value", &BuildVersion::value).Serialized();
}

PLATFORM_REGISTER_TYPE(ToolsSettings)
PLATFORM_REGISTER_TYPE(BuildVersion)

} // namespace Kelmont::Tools
