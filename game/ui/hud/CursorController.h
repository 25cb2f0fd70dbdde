#pragma once
#include "game/ui/base/ScreenController.h"
#include "game/ui/hud/CursorView.h"

namespace Vexmire {

/// The software mouse cursor. It appears while it is meant to be visible (`Show`) and the
/// keyboard-and-mouse input kind allows it (`IsEnabled`, set by the input-change service), unless
/// the settings choose hardware cursors.
class CursorController : public ScreenController<CursorView> {
public:
    CursorController() : ScreenController("CursorView") {}

    /// Marks the cursor visible and shows it when it may appear.
    void Show() override;
    /// Marks the cursor hidden and hides it.
    void Hide() override;

    [[nodiscard]] bool IsVisible() const { return _isVisible; }
    [[nodiscard]] bool IsEnabled() const { return _isEnabled; }
    /// Stores whether the software cursor may appear; while it is meant to be visible, true shows
    /// the cursor (unless hardware cursors are chosen) and false hides it.
    void SetEnabled(bool aEnabled);
    /// The settings' choice of the system's own cursor.
    void SetHardwareCursors(bool aHardware) { _hardwareCursors = aHardware; }

private:
    void ShowInternal();

    bool _isVisible = false;
    bool _isEnabled = false;
    bool _hardwareCursors = false;
};

} // namespace Vexmire
