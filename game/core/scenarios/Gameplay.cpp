#include "game/core/scenarios/Gameplay.h"

#include <algorithm>

#include "framework/effects/KelEffectSystem.h"
#include "framework/log/K.h"
#include "game/core/music/MusicSystem.h"
#include "game/core/sound/InstantSoundSystem.h"
#include "game/core/sorting/LayerSorterSystem.h"
#include "game/core/stage/CacheSystem.h"
#include "game/creatures/CreatureHealthBarSystem.h"
#include "game/creatures/CreatureMovementSystem.h"
#include "game/creatures/CreatureSystem.h"
#include "game/creatures/CreatureVisionSystem.h"
#include "game/creatures/MonsterMovementSystem.h"
#include "game/creatures/RagdollSystem.h"
#include "game/creatures/SpawnPointSystem.h"
#include "game/creatures/SpawnRagdollSystem.h"
#include "game/creatures/TriggerSystem.h"
#include "game/player/combat/BulletDamageSystem.h"
#include "game/player/combat/BulletImpulseSystem.h"
#include "game/player/combat/EliminateSystem.h"
#include "game/player/combat/ExplosiveDamageSystem.h"
#include "game/player/combat/ExplosiveImpulseSystem.h"
#include "game/player/combat/HealingSystem.h"
#include "game/player/combat/MeleeDamageSystem.h"
#include "game/player/combat/VisualStateSystem.h"
#include "game/player/loot/DropSystem.h"
#include "game/player/loot/MagnetSystem.h"
#include "game/player/loot/ReviveOrbSystem.h"
#include "game/player/systems/PlayerActionSystem.h"
#include "game/ui/hud/TutorialSystem.h"

namespace Vexmire {

template <class T>
void Gameplay::AddOwn(int aPriority) {
    T& system = Add<T>(aPriority);
    _own.push_back(system.shared_from_this());
}

void Gameplay::AddedToEngine() {
    KelScenario::AddedToEngine();
    if (!_own.empty()) {
        // A second parent would list every system twice and run each twice a frame.
        Kelmont::K::Warning("Gameplay is already in the engine; its systems are not added again.", "Gameplay");
        return;
    }
    // Each system carries its priority (`kPriority`). The engine orders each phase by priority,
    // not by this list: BulletImpulseSystem (66) runs before ExplosiveImpulseSystem (65), and of
    // equal priorities the one added later runs first (MonsterMovementSystem before
    // CreatureMovementSystem, both 5).
    AddOwn<TutorialSystem>();
    AddOwn<TriggerSystem>();
    AddOwn<CreatureHealthBarSystem>();
    AddOwn<CreatureSystem>();
    AddOwn<CreatureVisionSystem>();
    AddOwn<ReviveOrbSystem>();
    AddOwn<MusicSystem>();
    AddOwn<MagnetSystem>();
    AddOwn<DropSystem>();
    AddOwn<Kelmont::KelEffectSystem>();
    AddOwn<BulletDamageSystem>();
    AddOwn<MeleeDamageSystem>();
    AddOwn<VisualStateSystem>();
    AddOwn<ExplosiveImpulseSystem>();
    AddOwn<BulletImpulseSystem>();
    AddOwn<ExplosiveDamageSystem>();
    AddOwn<SpawnRagdollSystem>();
    AddOwn<EliminateSystem>();
    AddOwn<RagdollSystem>();
    AddOwn<SpawnPointSystem>();
    AddOwn<InstantSoundSystem>();
    AddOwn<PlayerActionSystem>();
    AddOwn<CreatureMovementSystem>();
    AddOwn<MonsterMovementSystem>();
    AddOwn<HealingSystem>();
    AddOwn<CacheSystem>();
    AddOwn<LayerSorterSystem>();
}

void Gameplay::RemovedFromEngine() {
    std::vector<std::shared_ptr<Kelmont::ISystem>> own;
    own.swap(_own);
    for (const auto& system : own) {
        // One taken out already (by hand, or by a system) has had its removal call.
        const auto& listed = Systems();
        if (std::any_of(listed.begin(), listed.end(), [&system](const auto& aEntry) { return aEntry.Owner == system; })) {
            Remove(*system);
        }
    }
    KelScenario::RemovedFromEngine();
}

} // namespace Vexmire
