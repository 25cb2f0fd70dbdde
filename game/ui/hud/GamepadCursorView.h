#pragma once
#include "game/ui/hud/CursorView.h"

namespace Vexmire {

/// The gamepad navigator's cursor looks, made from "UI/GamepadCursorView/GamepadCursorView": the
/// navigator eases the chosen look to the selected button at `cursorSpeed`.
class GamepadCursorView : public CursorSetView {
public:
    float cursorSpeed = 10.0f; // the share of the way covered per second

    /// Chooses the looks of aId; the first of them becomes the current one.
    void SetCursor(CursorId aId) override;
    /// The current look's position; (0, 0, 0) without one.
    [[nodiscard]] Platform::Vec3 CursorPosition() const;

    static void Describe(Platform::TypeBuilder<GamepadCursorView>& aType);

private:
    Platform::Ref<ICursorView> _currentCursor;
};

} // namespace Vexmire
