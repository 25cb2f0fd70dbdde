/*
 * Adds the movement system after the base class has handled being added, and removes it before the
 * base handles removal, in mirrored order.
 */
#include "game/core/scenarios/Player.h"

#include "game/player/systems/PlayerMovementSystem.h"

namespace Vexmire {

void Player::AddedToEngine() {
    KelScenario::AddedToEngine();
    Add<PlayerMovementSystem>(PlayerMovementSystem::kPriority);
}

void Player::RemovedFromEngine() {
    Remove<PlayerMovementSystem>();
    KelScenario::RemovedFromEngine();
}

} // namespace Vexmire
