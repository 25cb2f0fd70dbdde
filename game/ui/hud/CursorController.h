#pragma once
#include "game/core/data/ThingEnums.h"
#include "game/core/data/ThingPreset.h"
#include "game/ui/base/InputAidController.h"
#include "game/ui/hud/CursorView.h"

namespace Vexmire {

/// The software mouse cursor, shown while the keyboard-and-mouse input kind is enabled, unless
/// the settings choose hardware cursors. It shows one look at a time (`CursorId`).
class CursorController : public InputAidController<CursorView> {
public:
    CursorController() : InputAidController("CursorView") {}

    /// The settings' choice of the system's own cursor.
    void SetHardwareCursors(bool aHardware) { _hardwareCursors = aHardware; }

    /// Keeps the current look as the previous one, shows aId and resets its animation.
    CursorController& SetCursor(CursorId aId) {
        _previous = _current;
        _current = aId;
        if (CursorView* view = View())
            view->ResetAnimation();
        return *this;
    }
    /// Keeps the current look as the previous one; a weapon shows its attack cursor, anything else
    /// changes nothing more.
    CursorController& SetCursor(const ThingPreset& aThing) {
        _previous = _current;
        if (aThing.category == ThingCategory::Weapon) {
            _current = aThing.attackCursorId;
            if (CursorView* view = View())
                view->ResetAnimation();
        }
        return *this;
    }
    [[nodiscard]] CursorId Current() const { return _current; }
    [[nodiscard]] CursorId Previous() const { return _previous; }

protected:
    void ShowInternal() override {
        if (!_hardwareCursors)
            InputAidController::ShowInternal();
    }

private:
    bool _hardwareCursors = false;
    CursorId _current = CursorId::Default;
    CursorId _previous = CursorId::Default;
};

} // namespace Vexmire
