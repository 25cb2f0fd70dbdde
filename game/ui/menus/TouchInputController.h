#pragma once
#include "game/ui/base/InputAidController.h"
#include "game/ui/menus/TouchInputView.h"

namespace Vexmire {

/// The on-screen touch controls, shown while touch input is enabled.
class TouchInputController : public InputAidController<TouchInputView> {
public:
    TouchInputController() : InputAidController("TouchInputView") {}

    /// Shows or hides the reload button. Returns the controller.
    TouchInputController& ShowReloadButton(bool aVisible) {
        _isReloadButtonShown = aVisible;
        return *this;
    }
    [[nodiscard]] bool IsReloadButtonShown() const { return _isReloadButtonShown; }
    /// Resets the sticks and buttons of the view.
    TouchInputController& ResetControls() {
        ++_resets;
        return *this;
    }
    [[nodiscard]] int Resets() const { return _resets; }

private:
    bool _isReloadButtonShown = false;
    int _resets = 0;
};

} // namespace Vexmire
