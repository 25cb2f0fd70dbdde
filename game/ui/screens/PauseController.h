#pragma once
#include "game/ui/screens/PauseScreenController.h"
#include "game/ui/screens/PauseView.h"

namespace Vexmire {

/// The classic pause screen; beside the pause screens' buttons it restarts the level.
class PauseController : public PauseScreenController<PauseView> {
public:
    PauseController() : PauseScreenController("PauseView", "PauseController") {}

    /// Restart: the screen and the gamepad cursor hide, then the interstitial gate and `DoRestart`.
    void RestartHandler(UIButtonTrigger* aButton);
    /// The level being played again from its start save.
    void DoRestart();

protected:
    void OtherClicked(LevelScreenButton aButton, UIButtonTrigger* aTrigger) override;
};

} // namespace Vexmire
