#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/input/Controller.h"
#include "platform/input/ControllerMap.h"
#include "platform/input/InputConfig.h"

namespace Platform {

class InputSystem;

/// A player of the input mapping: its controllers, its controller maps, and the state of every
/// action as of the last update. Owned by the input system.
class InputPlayer {
public:
    InputPlayer(InputSystem& aSystem, int aId, std::string aName);
    InputPlayer(const InputPlayer&) = delete; // maps and the system point at it
    InputPlayer& operator=(const InputPlayer&) = delete;

    [[nodiscard]] int Id() const { return _id; }
    [[nodiscard]] const std::string& Name() const { return _name; }

    // --- actions (by name, or by descriptive name; an unknown name reads as idle, and so does
    // every action while the input system is captured) ---
    [[nodiscard]] bool GetButton(const std::string& aAction) const;
    [[nodiscard]] bool GetButtonDown(const std::string& aAction) const;
    [[nodiscard]] bool GetButtonUp(const std::string& aAction) const;
    /// True on the press that follows another press of the action within aSpeed seconds
    /// (the configured double-press time when aSpeed is 0 or less).
    [[nodiscard]] bool GetButtonDoublePressDown(const std::string& aAction, double aSpeed = 0.0) const;
    /// -1..1: the sum of every active binding, clamped.
    [[nodiscard]] float GetAxis(const std::string& aAction) const;
    [[nodiscard]] float GetAxisPrevious(const std::string& aAction) const;
    [[nodiscard]] bool GetButton(int aActionId) const;
    [[nodiscard]] bool GetButtonDown(int aActionId) const;
    [[nodiscard]] bool GetButtonUp(int aActionId) const;
    [[nodiscard]] float GetAxis(int aActionId) const;
    /// Whether any button of any of the player's enabled controllers is held / went down this update.
    [[nodiscard]] bool GetAnyButton() const;
    [[nodiscard]] bool GetAnyButtonDown() const;

    // --- controllers ---
    [[nodiscard]] bool IsKeyboardEnabled() const { return _keyboardEnabled; }
    InputPlayer& SetKeyboardEnabled(bool aEnabled);
    [[nodiscard]] bool IsMouseEnabled() const { return _mouseEnabled; }
    InputPlayer& SetMouseEnabled(bool aEnabled);
    [[nodiscard]] int JoystickCount() const { return static_cast<int>(_joysticks.size()); }
    /// Assigned joysticks, oldest first; pointers stay valid until the joystick disconnects.
    [[nodiscard]] const std::vector<Controller*>& Joysticks() const { return _joysticks; }
    [[nodiscard]] const std::vector<Controller*>& CustomControllers() const { return _customs; }
    /// The player's controller of a type and id (the keyboard and mouse have id 0); none when absent.
    [[nodiscard]] Controller* GetController(ControllerType aType, int aControllerId) const;
    [[nodiscard]] Controller* GetControllerWithTag(ControllerType aType, const std::string& aTag) const;
    /// The controller used most recently; none before any input.
    [[nodiscard]] Controller* LastActiveController() const { return _lastActive; }
    [[nodiscard]] ControllerType LastActiveControllerType() const;

    // --- maps ---
    /// Every map of the player, in creation order; pointers stay valid until the maps of that
    /// controller are reloaded or it disconnects.
    [[nodiscard]] std::vector<ControllerMap*> Maps() const;
    [[nodiscard]] std::vector<ControllerMap*> GetMaps(ControllerType aType, int aControllerId) const;
    [[nodiscard]] ControllerMap* GetFirstMapInCategory(ControllerType aType, int aControllerId, const std::string& aCategory) const;
    [[nodiscard]] ControllerMap* GetFirstMapInCategory(ControllerType aType, int aControllerId, int aCategoryId) const;
    [[nodiscard]] ControllerMap* FindMap(int aMapId) const;
    /// Enables or disables every map of a map category (of every controller, or of one type).
    void SetMapsEnabled(bool aEnabled, const std::string& aCategory);
    void SetMapsEnabled(bool aEnabled, ControllerType aType, const std::string& aCategory);
    /// Bindings of an action on one controller, in map order; aSkipDisabledMaps leaves out disabled maps.
    [[nodiscard]] std::vector<const ElementBinding*> ElementMapsWithAction(const Controller& aController, int aActionId,
                                                                           bool aSkipDisabledMaps) const;

    // --- used by the input system ---
    void AssignController(Controller* aController);
    void RemoveController(const Controller* aController);
    ControllerMap& AddMap(std::unique_ptr<ControllerMap> aMap);
    void RemoveMaps(ControllerType aType, int aControllerId);
    void Evaluate(double aNow);
    void NoteActivity();

private:
    struct ActionState {
        bool held = false;
        bool previousHeld = false;
        float value = 0.0f;
        float previousValue = 0.0f;
        double lastDownTime = -1.0e9; // seconds, the press that may start a double press
        double pressInterval = 1.0e9; // seconds between the latest press and the one before
    };

    [[nodiscard]] const ActionState* State(const std::string& aAction) const;
    [[nodiscard]] const ActionState* State(int aActionId) const;
    [[nodiscard]] bool IsControllerEnabled(const Controller& aController) const;

    InputSystem& _system;
    int _id;
    std::string _name;
    bool _keyboardEnabled = true;
    bool _mouseEnabled = true;
    Controller* _keyboard = nullptr;
    Controller* _mouse = nullptr;
    std::vector<Controller*> _joysticks;
    std::vector<Controller*> _customs;
    Controller* _lastActive = nullptr;
    std::vector<std::unique_ptr<ControllerMap>> _maps;
    std::vector<ActionState> _states; // in the configuration's action order
};

} // namespace Platform
