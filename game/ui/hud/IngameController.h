#pragma once
#include "game/core/states/GameMode.h"
#include "game/ui/base/ScreenController.h"
#include "game/ui/hud/IngameView.h"

namespace Vexmire {

/// The in-game HUD's controller, the entry point through which gameplay talks to the HUD. Its
/// view is made with the other screens; for now it keeps the mode it was given.
class IngameController : public ScreenController<IngameView> {
public:
    IngameController() : ScreenController("IngameView") {}

    /// In hard mode the lives badge shows and the notifications move to their hard-mode place;
    /// in classic mode the badge hides; `None` changes nothing. Returns the controller.
    IngameController& SetGameMode(GameMode aMode) {
        if (aMode != GameMode::None) {
            _gameMode = aMode;
        }
        return *this;
    }
    [[nodiscard]] GameMode ShownMode() const { return _gameMode; }

private:
    GameMode _gameMode = GameMode::None;
};

} // namespace Vexmire
