#pragma once
#include "game/ui/base/InputAidController.h"
#include "game/ui/hud/CursorView.h"

namespace Vexmire {

/// The software mouse cursor, shown while the keyboard-and-mouse input kind is enabled, unless
/// the settings choose hardware cursors.
class CursorController : public InputAidController<CursorView> {
public:
    CursorController() : InputAidController("CursorView") {}

    /// The settings' choice of the system's own cursor.
    void SetHardwareCursors(bool aHardware) { _hardwareCursors = aHardware; }

protected:
    void ShowInternal() override {
        if (!_hardwareCursors)
            InputAidController::ShowInternal();
    }

private:
    bool _hardwareCursors = false;
};

} // namespace Vexmire
