#pragma once
#include "game/ui/base/ScreenController.h"
#include "game/ui/hud/GamepadCursorView.h"

namespace Vexmire {

/// The gamepad menu navigator's cursor. It appears only while it is meant to be visible (`Show`)
/// and gamepad navigation is enabled (`IsEnabled`, set by the input-change service).
class GamepadController : public ScreenController<GamepadCursorView> {
public:
    GamepadController() : ScreenController("GamepadCursorView") {}

    /// Marks the cursor visible; shows it (hand look) when navigation is enabled.
    void Show() override;
    /// Marks the cursor hidden and hides it.
    void Hide() override;

    [[nodiscard]] bool IsVisible() const { return _isVisible; }
    [[nodiscard]] bool IsEnabled() const { return _isEnabled; }
    /// Stores whether the cursor may appear; while it is meant to be visible, shows or hides it.
    void SetEnabled(bool aEnabled);

private:
    bool _isVisible = false;
    bool _isEnabled = false;
};

} // namespace Vexmire
