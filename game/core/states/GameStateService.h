#pragma once
#include "framework/core/ISystem.h"
#include "framework/core/KelEvent.h"
#include "game/core/states/GameState.h"

namespace Vexmire {

/// Holds the game state, and is the one place that switches the hero's input and equipment
/// systems on and off and resets or deinitialises the engine when the state changes. A service
/// of the `Service` scenario for the whole run.
class GameStateService : public Kelmont::ISystem {
public:
    using StateServiceDelegate = Kelmont::KelEvent<GameState>;

    StateServiceDelegate EventStateChanged; // after every change, with the new state

    /// Changes the state; setting the state already held does nothing at all. Leaving Gameplay
    /// resets the engine and removes `PlayerInputSystem`, then `PlayerEquipSystem`, from the
    /// `Player` scenario; entering Gameplay adds them (in that order, priority 0); entering
    /// Loading deinitialises the engine. Then `EventStateChanged` is raised. A handler that sets
    /// the state again runs that change to its end before the remaining handlers are called.
    GameStateService& Set(GameState aState);
    [[nodiscard]] GameState State() const { return _state; }

    void AddedToEngine() override;
    void RemovedFromEngine() override {}

private:
    GameState _state = GameState::Loading;
};

} // namespace Vexmire
