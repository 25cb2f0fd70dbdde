#pragma once
#include "framework/core/ISystem.h"
#include "game/core/states/GameMode.h"
#include "game/ui/base/IController.h"

namespace Vexmire {

/// The in-game HUD's controller. For now it only keeps the mode it was given; its view and the
/// rest of the HUD are still to come.
class IngameController : public IController, public Kelmont::ISystem {
public:
    void Show() override {}
    void Hide() override {}
    void AddedToEngine() override {}
    void RemovedFromEngine() override {}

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
