/*
 * Showing either revive screen sends a free orb for its target hero at once; when the target
 * reference is empty, Show does nothing.
 */
#include "game/player/loot/ReviveOrbSystem.h"
#include "game/ui/screens/HardModeReviveController.h"
#include "game/ui/screens/ReviveController.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

void ReviveController::Show() {
    if (Platform::SceneObject* hero = _target.Get())
        (void)ReviveOrbSystem::SendFreeOrb(*hero);
}

void HardModeReviveController::Show() {
    if (Platform::SceneObject* hero = _target.Get())
        (void)ReviveOrbSystem::SendFreeOrb(*hero);
}

} // namespace Vexmire
