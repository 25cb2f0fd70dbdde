/*
 * Forwards to ReviveOrbSystem, keeping its header out of the template's header.
 */
#include "game/ui/screens/RespawnScreenController.h"

#include "game/player/loot/ReviveOrbSystem.h"

namespace Vexmire {

bool SendReviveOrb(Platform::SceneObject& aHero) { return ReviveOrbSystem::SendFreeOrb(aHero); }

} // namespace Vexmire
