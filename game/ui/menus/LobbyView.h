#pragma once
#include "game/ui/base/FullScreenView.h"
#include "platform/core/Ref.h"

namespace Vexmire {

class GamepadHelperView;
class UIButtonTrigger;

/// The view of its screen, made from "UI/LobbyView/LobbyView": a standard full-screen view that
/// shows at once, without the usual short delay.
class LobbyView : public FullScreenView {
public:
    Platform::Ref<UIButtonTrigger> playButton; // starts the first level
    Platform::Ref<UIButtonTrigger> exitButton; // asks whether to leave the game

    /// The gamepad navigation of the view's own object, or none.
    [[nodiscard]] GamepadHelperView* GamepadHelper() const;

    static void Describe(Platform::TypeBuilder<LobbyView>& aType);

protected:
    [[nodiscard]] float ShowDelay() const override { return 0.0f; }
};

} // namespace Vexmire
