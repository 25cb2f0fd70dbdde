#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/core/glyphs/ControllerGlyphsList.h"
#include "game/core/glyphs/KeyboardGlyphs.h"
#include "game/core/glyphs/MouseGlyphs.h"
#include "platform/core/Guid.h"
#include "platform/input/InputTypes.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class Controller;
class InputPlayer;
class InputSystem;
} // namespace Platform

namespace Vexmire {

class InputService;

/// Which sprite shows the control of an action, and which gamepads the player has brought. Lives
/// in the boot scene for the whole run; the composition root registers it as a singleton.
class GlyphInfo : public Platform::SceneComponent {
public:
    /// A gamepad model the player has connected.
    struct ControllerInfo {
        Platform::HardwareGuid guid; // the model
        int controllerId = 0;        // the input mapping's id of the joystick that brought it
        std::string name;
        std::string icon; // sprite name

        friend bool operator==(const ControllerInfo&, const ControllerInfo&) = default;
    };

    std::shared_ptr<ControllerGlyphsList> controllerGlyphsList; // gamepad glyph sets
    std::shared_ptr<KeyboardGlyphs> keyboardGlyphs;
    std::shared_ptr<MouseGlyphs> mouseGlyphs;

    /// The input mapping asked (the process-wide one unless set; not owned, must outlive this).
    GlyphInfo& SetInputSystem(Platform::InputSystem& aSystem);

    /// The sprite of the action on player 0's last active controller (the keyboard before any input).
    [[nodiscard]] std::string GetGlyph(const std::string& aActionName, bool aWarn) const;
    /// The sprite of the action on player 0's keyboard or mouse, on its first gamepad (or, without
    /// one, the last active controller), or for other types on the last active controller.
    [[nodiscard]] std::string GetGlyphForController(Platform::ControllerType aType, const std::string& aActionName, bool aWarn) const;
    /// The sprite of the action on that very controller: "key_unset" at once, without a warning,
    /// when the action has no binding there.
    [[nodiscard]] std::string GetGlyphForController(const Platform::Controller& aController, const std::string& aActionName,
                                                    bool aWarn) const;
    /// The sprite of the action on that controller; a keyboard or mouse without a binding tries
    /// the mouse, then the keyboard.
    [[nodiscard]] std::string GetGlyphAny(const Platform::Controller& aController, const std::string& aActionName, bool aWarn) const;

    /// Adds a record for each model among player 0's joysticks that has none yet.
    void RegisterGamepad();
    /// Moves the records of models no joystick of player 0 has any more to the unregistered list.
    void UnregisterGamepad();
    [[nodiscard]] ControllerInfo GetLastRegisteredGamepad() const;
    [[nodiscard]] ControllerInfo GetLastUnregisteredGamepad() const;
    /// The first registered record of that controller id, else the last registered one.
    [[nodiscard]] ControllerInfo GetInfoFor(int aControllerId) const;
    /// Oldest first.
    [[nodiscard]] const std::vector<ControllerInfo>& RegisteredGamepads() const { return _registeredGamepads; }
    /// In the order they went away; never cleared.
    [[nodiscard]] const std::vector<ControllerInfo>& UnregisteredGamepads() const { return _unregisteredGamepads; }

    /// The input service found when the component started (none before, or without one).
    [[nodiscard]] InputService* GetInputService() const { return _inputService; }

    void OnStart() override;

    static void Describe(Platform::TypeBuilder<GlyphInfo>& aType);

private:
    [[nodiscard]] Platform::InputSystem& System() const;
    [[nodiscard]] Platform::InputPlayer& Player() const;
    [[nodiscard]] bool IsRegistered(const Platform::HardwareGuid& aGuid) const;
    /// The glyph of the first binding of the action on the controller (enabled maps only); false
    /// when there is none.
    bool TryGetGlyph(const Platform::Controller& aController, int aActionId, std::string& aGlyph) const;
    /// "key_unset" in place of an empty glyph, with the warning when asked.
    [[nodiscard]] std::string Resolve(std::string aGlyph, const std::string& aActionName, Platform::ControllerType aType, bool aWarn) const;

    Platform::InputSystem* _system = nullptr;
    InputService* _inputService = nullptr; // lives in the Service scenario for the whole run
    std::vector<ControllerInfo> _registeredGamepads;
    std::vector<ControllerInfo> _unregisteredGamepads;
};

} // namespace Vexmire
