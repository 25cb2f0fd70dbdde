#pragma once
#include "game/ui/base/InputAidController.h"
#include "game/ui/hud/GamepadCursorView.h"
#include "game/ui/hud/GamepadHelperView.h"
#include "platform/core/Ref.h"

namespace Vexmire {

/// The gamepad menu navigator's cursor, shown while gamepad navigation is enabled, and the one
/// view it navigates.
class GamepadController : public InputAidController<GamepadCursorView> {
public:
    GamepadController() : InputAidController("GamepadCursorView") {}

    /// Makes aView the navigated one.
    void RegisterView(GamepadHelperView* aView) { _view = aView; }
    /// Forgets aView, only when it is the registered one.
    void UnregisterView(const GamepadHelperView* aView) {
        if (aView != nullptr && _view.Get() == aView)
            _view.Reset();
    }
    /// The navigated view, or none.
    [[nodiscard]] GamepadHelperView* RegisteredView() const { return _view.Get(); }

private:
    Platform::Ref<GamepadHelperView> _view;
};

} // namespace Vexmire
