#pragma once
#include "game/ui/base/ScreenController.h"
#include "game/ui/screens/HardModeDebriefingView.h"
#include "game/ui/screens/LevelEnd.h"

namespace Vexmire {

/// The screen controller of the hard mode's final screen (shown in `HardModeDebriefingView`).
class HardModeFinalController : public ScreenController<HardModeDebriefingView> {
public:
    HardModeFinalController() : ScreenController("HardModeDebriefingView") {}

    /// Ends the hard mode's last level (`LevelEnd::ToLobby`).
    void Complete() {
        ++_completeCalls;
        LevelEnd::ToLobby("HardModeFinalController");
    }
    [[nodiscard]] int CompleteCalls() const { return _completeCalls; }

private:
    int _completeCalls = 0;
};

} // namespace Vexmire
