/*
 * Keeps exactly one input aid switched on, the one for _curInput. Initialize picks the first kind
 * from the settings, and the input service's change event then drives later switches.
 */
#include "game/core/input/InputChangeService.h"

#include "game/core/input/InputLinks.h"
#include "game/core/input/InputService.h"
#include "game/core/saves/SettingsBoxLoader.h"

namespace Vexmire {

InputChangeService::~InputChangeService() {
    // The weak handle tells whether the service still exists before the raw pointer is used. It
    // also counts as expired when Initialize never ran or found no service.
    if (!_inputServiceAlive.expired() && _inputService != nullptr)
        _inputService->EventChangeController.Remove(_handlerId);
}

void InputChangeService::Initialize() {
    if (_isInitialized)
        return;
    _isInitialized = true;
    // 1. Follow the input service.
    _inputService = InputService::Find();
    if (_inputService != nullptr) {
        _inputServiceAlive = _inputService->weak_from_this();
        // The handler captures this, so the destructor has to remove it.
        _handlerId = _inputService->EventChangeController.Add([this](InputKind aKind) { ChangeControllerHandler(aKind); });
    }
    // 2. Switch from the aid held so far to the one the setting asks for.
    InputLinks::SetInputAidEnabled(_curInput, false);
    switch (SettingsBoxLoader::Shared().inputKind) {
    case InputKindSetting::kAutomatic: _curInput = _inputService != nullptr ? _inputService->Kind() : InputKind::KeyboardAndMouse; break;
    case InputKindSetting::kGamepad: _curInput = InputKind::Gamepad; break;
    case InputKindSetting::kTouch: _curInput = InputKind::Touch; break;
    default: _curInput = InputKind::KeyboardAndMouse; break;
    }
    InputLinks::SetInputAidEnabled(_curInput, true);
}

void InputChangeService::ChangeControllerHandler(InputKind aKind) {
    // Without this check, a repeated kind would turn its own aid off and on again.
    if (aKind == _curInput)
        return;
    InputLinks::SetInputAidEnabled(_curInput, false);
    _curInput = aKind;
    InputLinks::SetInputAidEnabled(_curInput, true);
}

} // namespace Vexmire
