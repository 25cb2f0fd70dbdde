#include "game/ui/hud/CursorController.h"

namespace Vexmire {

void CursorController::Show() {
    _isVisible = true;
    if (_isEnabled) ShowInternal();
}

void CursorController::Hide() {
    _isVisible = false;
    ScreenController::Hide();
}

void CursorController::SetEnabled(bool aEnabled) {
    _isEnabled = aEnabled;
    if (!_isVisible) return;
    if (aEnabled) {
        ShowInternal();
    } else {
        ScreenController::Hide();
    }
}

void CursorController::ShowInternal() {
    if (!_hardwareCursors) ScreenController::Show();
}

} // namespace Vexmire
