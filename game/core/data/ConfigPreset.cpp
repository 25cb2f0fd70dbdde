/*
 * Binds the configuration's text field names to its members and answers the device type query.
 * Values set in the header stand until something writes to the fields, so a default-constructed
 * preset already has usable camera and action names. The platform's device header is included only
 * here, since the class declaration needs just the type.
 */
#include "game/core/data/ConfigPreset.h"

#include "platform/device/Device.h"

PLATFORM_REGISTER_TYPE(Vexmire::ConfigPreset)

namespace Vexmire {

// Nothing is cached: each call asks the platform again, and the result doesn't depend on this
// preset's fields.
Platform::DeviceType ConfigPreset::GetDeviceType() const { return Platform::Device::Type(); }

void ConfigPreset::Describe(Platform::TypeBuilder<ConfigPreset>& aType) {
    aType.Base<Platform::Asset>();
    aType.Field("gameCameraName", &ConfigPreset::gameCameraName).Serialized();
    aType.Field("uiCameraName", &ConfigPreset::uiCameraName).Serialized();
    aType.Field("uiRootName", &ConfigPreset::uiRootName).Serialized();
    // The text matches the member's capital first letter, unlike the camera names above; field
    // names here follow the members exactly.
    aType.Field("StripHtmlTags", &ConfigPreset::StripHtmlTags).Serialized();
    aType.Field("EditorVerbosity", &ConfigPreset::EditorVerbosity).Serialized();
    aType.Field("GameVerbosity", &ConfigPreset::GameVerbosity).Serialized();
    // The first argument names the field, not the input action. The action is the field's value,
    // so "moveHorizontal" identifies the setting and "Horizontal" is the default action it holds.
    aType.Field("moveHorizontal", &ConfigPreset::moveHorizontal).Serialized();
    aType.Field("moveVertical", &ConfigPreset::moveVertical).Serialized();
    aType.Field("aimHorizontal", &ConfigPreset::aimHorizontal).Serialized();
    aType.Field("aimVertical", &ConfigPreset::aimVertical).Serialized();
    aType.Field("moveLeft", &ConfigPreset::moveLeft).Serialized();
    aType.Field("moveRight", &ConfigPreset::moveRight).Serialized();
    aType.Field("jump", &ConfigPreset::jump).Serialized();
    aType.Field("fire", &ConfigPreset::fire).Serialized();
    aType.Field("reload", &ConfigPreset::reload).Serialized();
    aType.Field("activate", &ConfigPreset::activate).Serialized();
    aType.Field("nextWeapon", &ConfigPreset::nextWeapon).Serialized();
    aType.Field("prevWeapon", &ConfigPreset::prevWeapon).Serialized();
    aType.Field("elimination", &ConfigPreset::elimination).Serialized();
    aType.Field("up", &ConfigPreset::up).Serialized();
    aType.Field("right", &ConfigPreset::right).Serialized();
    aType.Field("down", &ConfigPreset::down).Serialized();
    // A different setting from moveLeft: this one defaults to the action "Left", the other to
    // "Move Left".
    aType.Field("left", &ConfigPreset::left).Serialized();
    aType.Field("select", &ConfigPreset::select).Serialized();
    aType.Field("back", &ConfigPreset::back).Serialized();
    aType.Field("menu", &ConfigPreset::menu).Serialized();
    aType.Field("prevTab", &ConfigPreset::prevTab).Serialized();
    aType.Field("nextTab", &ConfigPreset::nextTab).Serialized();
    // The two override fields are described like the rest, so they remain part of the asset's data
    // although GetDeviceType ignores them.
    aType.Field("forceDeviceType", &ConfigPreset::forceDeviceType).Serialized();
    aType.Field("deviceType", &ConfigPreset::deviceType).Serialized();
    aType.Field("ShowCharacterSense", &ConfigPreset::ShowCharacterSense).Serialized();
    aType.Field("ShowStageCache", &ConfigPreset::ShowStageCache).Serialized();
    aType.Field("ShowWayMap", &ConfigPreset::ShowWayMap).Serialized();
    aType.Field("AllowDragObjects", &ConfigPreset::AllowDragObjects).Serialized();
}

} // namespace Vexmire
