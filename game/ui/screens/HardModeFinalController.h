#pragma once
#include "game/ui/screens/HardModeDebriefingView.h"
#include "game/ui/screens/LevelScreenController.h"

namespace Vexmire {

/// The hard mode's final screen (shown in `HardModeDebriefingView`): the run's last exit freezes
/// the level under it (`Complete`); its "continue" button leaves for the lobby.
class HardModeFinalController : public LevelScreenController<HardModeDebriefingView> {
public:
    HardModeFinalController() : LevelScreenController("HardModeDebriefingView", "HardModeFinalController") {}

    /// Freezes the level; the screen shows 0.25 s later.
    void Complete();
    /// "continue": back to the lobby.
    void ContinueHandler(UIButtonTrigger* aButton);
    [[nodiscard]] int CompleteCalls() const { return _completeCalls; }

protected:
    void Clicked(LevelScreenButton aButton, UIButtonTrigger* aTrigger) override;

private:
    int _completeCalls = 0;
};

} // namespace Vexmire
