#include "game/core/scenarios/Gameplay.h"

#include "framework/effects/KelEffectSystem.h"
#include "framework/log/K.h"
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
    // The engine orders each phase by priority, not by this list: of equal priorities the one
    // added later runs first (MonsterMovementSystem before CreatureMovementSystem).
    AddOwn<TutorialSystem>(147);
    AddOwn<TriggerSystem>(146);
    AddOwn<CreatureHealthBarSystem>(145);
    AddOwn<CreatureSystem>(140);
    AddOwn<CreatureVisionSystem>(135);
    AddOwn<ReviveOrbSystem>(130);
    AddOwn<MagnetSystem>(110);
    AddOwn<DropSystem>(100);
    AddOwn<Kelmont::KelEffectSystem>(90);
    AddOwn<BulletDamageSystem>(80);
    AddOwn<MeleeDamageSystem>(75);
    AddOwn<VisualStateSystem>(70);
    AddOwn<ExplosiveImpulseSystem>(65);
    AddOwn<BulletImpulseSystem>(66);
    AddOwn<ExplosiveDamageSystem>(60);
    AddOwn<SpawnRagdollSystem>(50);
    AddOwn<EliminateSystem>(40);
    AddOwn<RagdollSystem>(30);
    AddOwn<SpawnPointSystem>(20);
    AddOwn<PlayerActionSystem>(7);
    AddOwn<CreatureMovementSystem>(5);
    AddOwn<MonsterMovementSystem>(5);
    AddOwn<HealingSystem>(2);
}

void Gameplay::RemovedFromEngine() {
    std::vector<std::shared_ptr<Kelmont::ISystem>> own;
    own.swap(_own);
    for (const auto& system : own) {
        Remove(*system);
    }
    KelScenario::RemovedFromEngine();
}

} // namespace Vexmire
