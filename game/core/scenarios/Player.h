#pragma once
#include "framework/core/KelScenario.h"

namespace Vexmire {

/// The scenario "Player": the hero's systems. Movement is always there; the game state service
/// adds input and equipment while the game is in the Gameplay state.
class Player : public Kelmont::KelScenario {
public:
    Player() : KelScenario("Player") {}

    /// Adds `PlayerMovementSystem` at priority 0.
    void AddedToEngine() override;
    /// Removes `PlayerMovementSystem`.
    void RemovedFromEngine() override;
};

} // namespace Vexmire
