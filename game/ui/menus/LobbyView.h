#pragma once
#include <vector>

#include "game/ui/base/FullScreenView.h"
#include "game/ui/menus/kit/SettingsElements.h"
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
    std::vector<ButtonElement> buttons;        // found by name: "settings" opens the settings screen

    /// The gamepad navigation of the view's own object, or none.
    [[nodiscard]] GamepadHelperView* GamepadHelper() const;

    static void Describe(Platform::TypeBuilder<LobbyView>& aType);

protected:
    [[nodiscard]] float ShowDelay() const override { return 0.0f; }
};

} // namespace Vexmire
