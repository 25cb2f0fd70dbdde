/*
 * Feeds on-screen sticks and buttons into a custom controller of the input system. Initialize
 * applies the stored layout to the view; Execute waits until the input system is ready and then
 * binds once, sizing the value arrays, finding the controller by tag and subscribing to the input
 * update. From then on each update copies the view's state into the arrays, and the controller
 * either pulls values from them through callbacks or has them pushed to it. Unbind undoes the
 * subscription and the callbacks, both of which hold this object.
 */
#include "game/ui/menus/touch/TouchInputController.h"

#include <algorithm>
#include <string>

#include "framework/log/K.h"
#include "game/core/saves/SettingsBox.h"
#include "game/core/saves/SettingsBoxLoader.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "game/ui/menus/touch/TouchStickView.h"
#include "platform/device/Device.h"
#include "platform/input/Controller.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

using Kelmont::K;

namespace {

constexpr const char* kSender = "[TouchInputController]";
constexpr const char* kSettingsKey = "settings_slot_0";

} // namespace

// After RemovedFromEngine this second Unbind finds _subscribed false and _controller null, so it
// has nothing left to undo.
TouchInputController::~TouchInputController() { Unbind(); }

// Resolved on each call, so an injected system has to stay set until Unbind, which removes the
// handler from whatever system this returns.
Platform::InputSystem& TouchInputController::Input() const { return _input != nullptr ? *_input : Platform::InputSystem::Instance(); }

// --- life in the engine ---

void TouchInputController::AddedToEngine() {
    InputAidController::AddedToEngine();
    _settings = &SettingsBoxLoader::Read(kSettingsKey);
    // A phone plays the controls in landscape with the home button on the right.
    if (Platform::Device::Type() == Platform::DeviceType::Handheld &&
        Platform::Device::Orientation() != Platform::ScreenOrientation::LandscapeLeft)
        Platform::Device::SetOrientation(Platform::ScreenOrientation::LandscapeLeft);
}

void TouchInputController::RemovedFromEngine() {
    Unbind();
    DestroyView();
}

// --- showing ---

void TouchInputController::ShowInternal() {
    // The alpha is read from the record at each show, so a value changed while the controls were
    // hidden takes effect here. Without a record it is 1.
    SetControlsAlpha(_settings != nullptr ? _settings->controlsAlpha : 1.0f);
    if (TouchInputView* view = _view.Get())
        view->Show();
}

void TouchInputController::HideInternal() {
    if (TouchInputView* view = _view.Get()) {
        // Released before hiding, so a button or stick held at that moment does not stay active in
        // later feeds.
        view->ResetControls();
        view->Hide();
    }
}

void TouchInputController::SetControlsAlpha(float aValue) {
    if (TouchInputView* view = _view.Get())
        view->SetControlsAlpha(aValue);
}

TouchInputController& TouchInputController::ShowReloadButton(bool aVisible) {
    if (TouchInputView* view = _view.Get())
        view->ShowReloadButton(aVisible);
    return *this;
}

TouchInputController& TouchInputController::ShowActionButton(bool aVisible) {
    TouchInputView* view = _view.Get();
    if (view != nullptr && view->Active())
        view->ShowActionButton(aVisible);
    return *this;
}

TouchInputController& TouchInputController::ResetControls() {
    if (TouchInputView* view = _view.Get())
        view->ResetControls();
    return *this;
}

// --- the layout ---

void TouchInputController::Initialize() {
    TouchInputView* view = _view.Get();
    if (view == nullptr)
        return;
    SettingsBox& settings = SettingsBoxLoader::Read(kSettingsKey);
    _settings = &settings;
    // A stored number out of range falls back to the first layout: 7 becomes Casual, and the
    // lookup below then uses Scheme(0).
    const InputScheme scheme = InputSchemeHelper::IntToInputScheme(settings.inputTheme);
    view->SetInputScheme(scheme);
    const TouchScheme layout = settings.Scheme(static_cast<int>(scheme));
    // Passed for layout arrays that are null. They are static, so the references stay valid after
    // this call.
    static const std::vector<int32_t> kNoPositions;
    static const std::vector<float> kNoScales;
    view->SetButtons(scheme, layout.buttonsX != nullptr ? *layout.buttonsX : kNoPositions,
                     layout.buttonsY != nullptr ? *layout.buttonsY : kNoPositions,
                     layout.buttonsScale != nullptr ? *layout.buttonsScale : kNoScales);
    view->SetSticks(scheme, layout.sticksX != nullptr ? *layout.sticksX : kNoPositions,
                    layout.sticksY != nullptr ? *layout.sticksY : kNoPositions,
                    layout.sticksScale != nullptr ? *layout.sticksScale : kNoScales);
}

// --- the binding ---

void TouchInputController::Execute() {
    if (_isInitialized || !Input().IsReady())
        return;
    if (TouchInputView* view = _view.Get())
        Bind(*view);
}

// Looks up the controller first: without one the controls stay unbound for good, with nothing
// subscribed, rather than asking again (and subscribing again) every frame.
void TouchInputController::Bind(TouchInputView& aView) {
    _isInitialized = true;
    Platform::InputSystem& input = Input();
    // 1. The value arrays, sized once from the view's fixed lists.
    _axisCount = 2 * static_cast<int>(aView.joysticks.size());
    // The two extra slots are fire and jump. With 2 sticks and 7 buttons there are 4 axes and 9
    // button values, fire at index 7 and jump at 8.
    _buttonCount = static_cast<int>(aView.buttons.size()) + 2;
    _axisValues.assign(static_cast<size_t>(_axisCount), 0.0f);
    _buttonValues.assign(static_cast<size_t>(_buttonCount), 0);
    (void)aView.HasTwoSticks();
    // 2. Player aView.playerId's custom controller of the tag.
    const std::string& tag = aView.controllerTag;
    Platform::Controller* controller = input.Player(aView.playerId).GetControllerWithTag(Platform::ControllerType::Custom, tag);
    if (controller == nullptr) {
        K::Assert(true, "A matching controller was not found for tag `" + tag + "`.", kSender);
        return;
    }
    _controller = controller;
    _controllerTag = tag;
    // 3. Counts that differ are reported; the values the controller has no element for are dropped.
    if (controller->ButtonCount() != _buttonCount || controller->AxisCount() != _axisCount)
        K::Warning("Controller has wrong number of elements! Pads: " + std::to_string(_axisCount) +
                       ", Buttons: " + std::to_string(_buttonCount) + ".",
                   kSender);
    // 4. Pulled or pushed values.
    if (aView.useUpdateCallbacks)
        SetPullCallbacks(*controller);
    // Subscribed last, so a feed finds the arrays sized and _controller set.
    _updateHandler = input.EventInputSourceUpdate.Add([this] { OnInputSourceUpdate(); });
    _subscribed = true;
}

// The callbacks read the arrays when the controller asks, and an index outside them gives 0 or not
// pressed. They capture this, which is why Unbind has to clear them before the object goes away.
void TouchInputController::SetPullCallbacks(Platform::Controller& aController) {
    aController.SetInputUpdateCallbacks(
        [this](int aIndex) { return aIndex >= 0 && aIndex < _axisCount ? _axisValues[static_cast<size_t>(aIndex)] : 0.0f; },
        [this](int aIndex) { return aIndex >= 0 && aIndex < _buttonCount && _buttonValues[static_cast<size_t>(aIndex)] != 0; });
}

// The stored pointer may refer to a controller that no longer exists, so it is compared before it
// is used; on a mismatch it is just dropped.
void TouchInputController::Unbind() {
    if (_subscribed)
        Input().EventInputSourceUpdate.Remove(_updateHandler);
    _subscribed = false;
    // Only a controller the input system still has (a new configuration makes new ones) is touched.
    if (_controller != nullptr && _controller == Input().FindCustomController(_controllerTag))
        _controller->SetInputUpdateCallbacks(nullptr, nullptr);
    _controller = nullptr;
}

// --- the feed ---

void TouchInputController::OnInputSourceUpdate() {
    TouchInputView* view = _view.Get();
    if (view == nullptr || _controller == nullptr)
        return;
    // Configuring the input system again replaces its custom controllers: follow the new one.
    if (Platform::Controller* live = Input().FindCustomController(_controllerTag); live != _controller) {
        // Replaced before any use, since the old controller may be gone. The arrays keep the sizes
        // fixed in Bind.
        _controller = live;
        if (live == nullptr)
            return;
        if (view->useUpdateCallbacks)
            SetPullCallbacks(*live);
    }
    // 1. Two axes per stick.
    const size_t sticks = std::min(view->joysticks.size(), static_cast<size_t>(_axisCount / 2));
    // Stick k fills slots 2k and 2k+1, so stick 1 writes axes 2 and 3. A null stick writes zeros,
    // which keeps later sticks in their slots.
    for (size_t k = 0; k < sticks; ++k) {
        const TouchStickView* stick = view->joysticks[k].Get();
        const Platform::Vec2 axis = stick != nullptr ? stick->Direction() : Platform::Vec2();
        _axisValues[2 * k] = axis.x;
        _axisValues[2 * k + 1] = axis.y;
    }
    // 2. One button per on-screen button, then fire and jump synthesised from the sticks.
    const size_t pressed = std::min(view->buttons.size(), static_cast<size_t>(std::max(0, _buttonCount - 2)));
    for (size_t i = 0; i < pressed; ++i) {
        const UIButtonTrigger* button = view->buttons[i].Get();
        _buttonValues[i] = button != nullptr && button->IsPressed ? 1 : 0;
    }
    // Both indices follow the buttons counted in Bind. _buttonCount is at least 2 here, because a
    // bound controller means Bind has sized the arrays.
    const size_t fire = static_cast<size_t>(_buttonCount - 2);
    const size_t jump = static_cast<size_t>(_buttonCount - 1);
    if (view->joysticks.size() >= 2) {
        TouchStickView* aiming = view->joysticks[1].Get();
        if (aiming != nullptr && aiming->enableFireSupport)
            _buttonValues[fire] = aiming->IsFire() ? 1 : 0;
    }
    if (!view->joysticks.empty()) {
        const TouchStickView* moving = view->joysticks[0].Get();
        if (moving != nullptr && moving->enableJumpSupport && _settings != nullptr && _settings->stickJump)
            _buttonValues[jump] = moving->IsJump() ? 1 : 0;
    }
    // In pull mode the callbacks read the arrays just filled, so nothing is pushed.
    if (view->useUpdateCallbacks)
        return;
    // 3. Pushed in index order, never past the controller's own elements.
    const int axes = std::min(_axisCount, _controller->AxisCount());
    for (int i = 0; i < axes; ++i)
        _controller->SetAxisValue(i, _axisValues[static_cast<size_t>(i)]);
    // A controller with 8 buttons against 9 values receives indices 0 to 7, so jump, the last one,
    // is dropped.
    const int buttons = std::min(_buttonCount, _controller->ButtonCount());
    for (int i = 0; i < buttons; ++i)
        _controller->SetButtonValue(i, _buttonValues[static_cast<size_t>(i)] != 0);
}

} // namespace Vexmire
