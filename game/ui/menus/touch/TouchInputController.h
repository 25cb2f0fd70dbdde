#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/SystemPhases.h"
#include "game/ui/base/InputAidController.h"
#include "game/ui/menus/touch/TouchInputView.h"

namespace Platform {
class Controller;
class InputSystem;
} // namespace Platform

namespace Vexmire {

struct SettingsBox;

/// The on-screen touch controls during play. They are on screen while the game flow shows them
/// (`Show`, `Hide`) and touch is the input kind (`SetEnabled`, from the input-change service).
/// They act through the input mapping: once the input system is ready they bind to the custom
/// controller tagged as the view says, and on every input update they hand it two axes per stick
/// and one button per on-screen button, plus fire (stick 1 at its rim) and jump (stick 0 pushed
/// up) as the last two buttons. The layout the settings store for the chosen scheme is applied
/// after each level load (`Initialize`).
class TouchInputController : public InputAidController<TouchInputView>, public Kelmont::IInitializeSystem, public Kelmont::IExecuteSystem {
public:
    TouchInputController() : InputAidController("TouchInputView") {}
    ~TouchInputController() override;

    /// Applies the stored scheme and its layout to the view.
    void Initialize() override;
    /// Binds the custom controller once the input system is ready (once only, found or not).
    void Execute() override;

    /// Forwards to the view. Returns the controller.
    TouchInputController& ShowReloadButton(bool aVisible);
    /// Forwards to the view while the view is active. Returns the controller.
    TouchInputController& ShowActionButton(bool aVisible);
    /// Releases every button and stick. Returns the controller.
    TouchInputController& ResetControls();
    /// The controls alpha rule on the view's transparent widgets.
    void SetControlsAlpha(float aValue);

    /// The input system bound to (the process-wide one unless a test gives its own before binding).
    void SetInputSystem(Platform::InputSystem* aInput) { _input = aInput; }
    /// The binding has run (to a controller or, when none was found, to nothing for good).
    [[nodiscard]] bool IsInitialized() const { return _isInitialized; }
    [[nodiscard]] Platform::Controller* BoundController() const { return _controller; }
    [[nodiscard]] const std::vector<float>& AxisValues() const { return _axisValues; }
    [[nodiscard]] const std::vector<uint8_t>& ButtonValues() const { return _buttonValues; }
    /// One feed, as each input update runs it.
    void OnInputSourceUpdate();

    void AddedToEngine() override;
    void RemovedFromEngine() override;

protected:
    void ShowInternal() override;
    void HideInternal() override;

private:
    void Bind(TouchInputView& aView);
    void Unbind();
    void SetPullCallbacks(Platform::Controller& aController);
    [[nodiscard]] Platform::InputSystem& Input() const;

    int _buttonCount = 0;
    int _axisCount = 0;
    std::vector<float> _axisValues;
    std::vector<uint8_t> _buttonValues;
    Platform::Controller* _controller = nullptr; // owned by the input system
    std::string _controllerTag;                  // the tag it was found by
    bool _isInitialized = false;
    SettingsBox* _settings = nullptr; // the shared record
    Platform::InputSystem* _input = nullptr;
    int _updateHandler = 0;
    bool _subscribed = false;
};

} // namespace Vexmire
