/*
 * Reduces the input setting and the devices' activity to one input kind per frame and raises an
 * event when that kind changes. AddedToEngine fetches player 0 and subscribes to the connection
 * events, whose handlers keep the gamepad count that automatic detection falls back on. Those
 * handlers also schedule a popup, but leave the kind itself to the next Execute. The subscriptions
 * last until the destructor, so the input system must still exist then.
 */
#include "game/core/input/InputService.h"

#include "framework/core/KelEngine.h"
#include "framework/inject/DI.h"
#include "framework/log/K.h"
#include "game/core/glyphs/GlyphInfo.h"
#include "game/core/input/InputLinks.h"
#include "game/core/saves/SettingsBoxLoader.h"
#include "game/core/scenarios/Service.h"
#include "game/core/text/TextLoader.h"
#include "platform/device/Device.h"
#include "platform/input/InputSystem.h"

namespace Vexmire {

using Kelmont::K;

InputService::~InputService() { Unsubscribe(); }

InputService& InputService::SetInputSystem(Platform::InputSystem& aSystem) {
    _system = &aSystem;
    return *this;
}

InputService& InputService::SetGlyphInfo(GlyphInfo* aGlyphInfo) {
    _glyphInfo = aGlyphInfo;
    return *this;
}

InputService& InputService::SetTextLoader(TextLoader* aTextLoader) {
    _textLoader = aTextLoader;
    return *this;
}

Platform::InputSystem& InputService::System() const { return _system != nullptr ? *_system : Platform::InputSystem::Instance(); }

InputService* InputService::Find() {
    Service* services = Kelmont::KelEngine::Get<Service>();
    return services != nullptr ? services->Get<InputService>() : nullptr;
}

bool InputService::IsGamepadConnected() const { return _raw != nullptr && _raw->JoystickCount() > 0; }

SettingsBox& InputService::Settings() { return SettingsBoxLoader::Shared(); }

void InputService::AddedToEngine() {
    // Done before subscribing, so a connection event finds the glyph records and texts in place.
    // Without an injector, those given through the setters stay in use.
    if (Kelmont::DI::Injector() != nullptr)
        Kelmont::DI::Inject<InputService>(this);
    _raw = &System().Player(0);
    _mouse = &System().Mouse();
    Subscribe();
}

void InputService::Subscribe() {
    // Once for the whole run: being removed from the engine leaves the subscriptions in place.
    if (_subscribedTo == &System())
        return;
    // Does nothing on the first add. After a change of input system it drops the handlers on the
    // old one, which would otherwise keep calling in here.
    Unsubscribe();
    _subscribedTo = &System();
    _connectedId = _subscribedTo->EventControllerConnected.Add([this](const auto& aStatus) { GamepadConnectedHandler(aStatus); });
    _disconnectedId = _subscribedTo->EventControllerDisconnected.Add([this](const auto& aStatus) { GamepadDisconnectedHandler(aStatus); });
}

void InputService::Unsubscribe() {
    if (_subscribedTo == nullptr)
        return;
    // The ids belong to the system that issued them, which may no longer be the one System()
    // returns.
    _subscribedTo->EventControllerConnected.Remove(_connectedId);
    _subscribedTo->EventControllerDisconnected.Remove(_disconnectedId);
    _subscribedTo = nullptr;
}

void InputService::SetMap(int aCategoryId, bool aState) {
    if (_raw == nullptr)
        return;
    // Maps are switched by category name, so the id has to be resolved first.
    const Platform::InputCategory* category = System().Config().FindMapCategory(aCategoryId);
    if (category == nullptr) {
        K::Warning("No map category " + std::to_string(aCategoryId) + "; maps left as they are", "InputService");
        return;
    }
    _raw->SetMapsEnabled(aState, category->name);
}

InputKind InputService::DetectKind() const {
    const bool handheld = Platform::Device::Type() == Platform::DeviceType::Handheld;
    // A counted gamepad outranks the device type: a handheld with one gives Gamepad, a handheld
    // with none Touch, and other devices with none KeyboardAndMouse.
    const InputKind fallback = _connectedGamepads > 0 ? InputKind::Gamepad : handheld ? InputKind::Touch : InputKind::KeyboardAndMouse;
    const Platform::Controller* last = _raw != nullptr ? _raw->LastActiveController() : nullptr;
    if (last == nullptr)
        return fallback;
    // Only a joystick or custom controller settles the kind by being last active. After a key
    // press the fallback still decides, so with one gamepad counted the result stays Gamepad.
    switch (last->Type()) {
    case Platform::ControllerType::Joystick: return InputKind::Gamepad;
    case Platform::ControllerType::Custom: return InputKind::Touch;
    default: return fallback;
    }
}

void InputService::Execute() {
    // Refreshed whatever the setting, so touches are counted even while another kind is forced.
    _touchCount = System().TouchCount();
    // 1. The kind from the setting; automatic detects it from the devices.
    InputKind kind = InputKind::KeyboardAndMouse;
    const auto switchKeyboardAndMouse = [this](bool aOn) {
        if (_raw == nullptr)
            return;
        _raw->SetKeyboardEnabled(aOn);
        _raw->SetMouseEnabled(aOn);
    };
    // Read afresh each frame, so a changed setting takes effect at the next Execute without anyone
    // notifying this service.
    switch (Settings().inputKind) {
    case InputKindSetting::kKeyboardAndMouse: switchKeyboardAndMouse(true); break;
    case InputKindSetting::kGamepad:
        // Forced even with no gamepad connected.
        kind = InputKind::Gamepad;
        switchKeyboardAndMouse(false);
        break;
    case InputKindSetting::kTouch:
        kind = InputKind::Touch;
        switchKeyboardAndMouse(false);
        break;
    case InputKindSetting::kAutomatic:
        // Repeated on every automatic frame, which also undoes the switched-off state a forced
        // gamepad or touch setting leaves on other devices.
        switchKeyboardAndMouse(Platform::Device::Type() != Platform::DeviceType::Handheld);
        kind = DetectKind();
        break;
    default: // an unknown value: keyboard and mouse, the switches as they are
        break;
    }
    _currentInput = kind;
    // 2. A change shows the system cursor for keyboard and mouse only, and is told.
    if (_currentInput != _lastInput) {
        // Both kinds start as KeyboardAndMouse, so a first frame with that result raises nothing
        // and leaves the cursor alone; followers must assume it as their starting kind. Storing
        // the kind before the event means a handler that reads Kind() gets the new value.
        _lastInput = _currentInput;
        Platform::Device::SetCursorVisible(_currentInput == InputKind::KeyboardAndMouse);
        EventChangeController.Invoke(_currentInput);
    }
}

std::string InputService::Text(const std::string& aKey) const { return _textLoader != nullptr ? _textLoader->Get(aKey) : aKey; }

void InputService::GamepadConnectedHandler(const Platform::ControllerStatusChanged& /*aStatus*/) {
    ++_connectedGamepads;
    GlyphInfo::ControllerInfo info;
    if (_glyphInfo != nullptr) {
        // Registering comes first, because the next call reads back the record it made. Without
        // glyph records the name and icon keep their defaults.
        _glyphInfo->RegisterGamepad();
        info = _glyphInfo->GetLastRegisteredGamepad();
    }
    K::Log("Gamepad `" + info.name + "` Connected!", "InputService");
    InputLinks::SchedulePopup(GamepadPopup{100.0f, 0.0f, 100.0f, info.icon, info.name, Text("2EM-UBD"), 3.0f});
    // This is the kind of the last Execute: a gamepad plugged in during keyboard play is announced
    // with KeyboardAndMouse, and any change of kind follows in a later Execute.
    EventGamepadConnected.Invoke(_currentInput);
}

void InputService::GamepadDisconnectedHandler(const Platform::ControllerStatusChanged& /*aStatus*/) {
    // A disconnect without a counted connect leaves 0. At -1, the next connect would only bring
    // the count to 0 and detection would miss that gamepad.
    _connectedGamepads = _connectedGamepads > 0 ? _connectedGamepads - 1 : 0;
    GlyphInfo::ControllerInfo info;
    if (_glyphInfo != nullptr) {
        _glyphInfo->UnregisterGamepad();
        info = _glyphInfo->GetLastUnregisteredGamepad();
    }
    K::Log("Gamepad `" + info.name + "` Disconnected!", "InputService");
    // The values run from 100 down to 0, the reverse of the connect popup.
    InputLinks::SchedulePopup(GamepadPopup{100.0f, 100.0f, 0.0f, info.icon, info.name, Text("PTO-V30"), 3.0f});
    EventGamepadDisconnected.Invoke(_currentInput);
}

void InputService::Describe(Platform::TypeBuilder<InputService>& aType) {
    // These marks are what lets the injector fill both fields in AddedToEngine.
    aType.Field("glyphInfo", &InputService::_glyphInfo).Inject();
    aType.Field("textLoader", &InputService::_textLoader).Inject();
}

} // namespace Vexmire
