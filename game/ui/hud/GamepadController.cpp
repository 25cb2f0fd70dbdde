#include "game/ui/hud/GamepadController.h"

namespace Vexmire {

void GamepadController::Show() {
    _isVisible = true;
    if (_isEnabled) ScreenController::Show();
}

void GamepadController::Hide() {
    _isVisible = false;
    ScreenController::Hide();
}

void GamepadController::SetEnabled(bool aEnabled) {
    _isEnabled = aEnabled;
    if (!_isVisible) return;
    if (aEnabled) {
        ScreenController::Show();
    } else {
        ScreenController::Hide();
    }
}

} // namespace Vexmire
