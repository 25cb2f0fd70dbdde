#pragma once
#include <string>

#include "framework/log/Verbosity.h"
#include "platform/assets/Asset.h"
#include "platform/core/TypeInfo.h"
#include "platform/device/DeviceTypes.h"

namespace Vexmire {

/// The game's configuration: a data asset the boot scene's `Game` names. It carries the names of
/// the camera and UI objects, the logger settings copied at boot, the input action names and a
/// few debug switches.
class ConfigPreset : public Platform::Asset {
public:
    std::string gameCameraName = "Main Camera"; // the game camera object, given to `CameraManager`
    std::string uiCameraName = "Camera";        // not read by the game
    std::string uiRootName = "UI Root";         // not read by the game

    // Copied into the logger at boot.
    bool StripHtmlTags = false;
    Verbosity EditorVerbosity = Verbosity::Normal;
    Verbosity GameVerbosity = Verbosity::Normal;

    // Gameplay input actions.
    std::string moveHorizontal = "Horizontal";
    std::string moveVertical = "Vertical";
    std::string aimHorizontal = "Aim Horizontal";
    std::string aimVertical = "Aim Vertical";
    std::string moveLeft = "Move Left";
    std::string moveRight = "Move Right";
    std::string jump = "Jump";
    std::string fire = "Fire";
    std::string reload = "Reload";
    std::string activate = "Activate";
    std::string nextWeapon = "Next Weapon";
    std::string prevWeapon = "Prev Weapon";
    std::string elimination = "Elimination";

    // Menu actions.
    std::string up = "Up";
    std::string right = "Right";
    std::string down = "Down";
    std::string left = "Left";
    std::string select = "Select";
    std::string back = "Back";
    std::string menu = "Menu"; // pause
    std::string prevTab = "Left Tab";
    std::string nextTab = "Right Tab";

    // Authoring overrides; never consulted at run time.
    bool forceDeviceType = false;
    Platform::DeviceType deviceType = Platform::DeviceType::Unknown;

    // Debug switches. Only AllowDragObjects is read: while true the hero's input system skips
    // reloading, attacking and cursor updates.
    bool ShowCharacterSense = true;
    bool ShowStageCache = true;
    bool ShowWayMap = true;
    bool AllowDragObjects = false;

    /// The device type as the platform reports it (the authoring override is not consulted).
    [[nodiscard]] Platform::DeviceType GetDeviceType() const;

    static void Describe(Platform::TypeBuilder<ConfigPreset>& aType);
};

} // namespace Vexmire
