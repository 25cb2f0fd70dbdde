/*
 * Takes things whose health has run out through their death, from feedback to removal. `Execute`
 * gathers them from the engine's health list and hands each to `Eliminate`, where removal comes
 * last because the earlier steps still read the object's components and position. The service
 * pointers are looked up once in `Initialize` and may be null, so their users check them. The
 * hero's death also starts tasks that run on after the frame and hold him through a `Ref`.
 */
#include "game/player/combat/EliminateSystem.h"

#include "platform/core/Random.h"
#include <vector>

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/core/KelNodeList.h"
#include "framework/log/K.h"
#include "framework/pools/KelPool.h"
#include "framework/pools/KelPoolable.h"
#include "framework/tasks/KelTaskManager.h"
#include "framework/tweening/KelEase.h"
#include "framework/utils/KelHash.h"
#include "game/core/nodes/HealthNode.h"
#include "game/core/scenarios/Menu.h"
#include "game/core/scenarios/Service.h"
#include "game/core/sound/EffectPreset.h"
#include "game/core/sound/HapticPreset.h"
#include "game/core/sound/SoundPreset.h"
#include "game/core/states/GameModeService.h"
#include "game/core/states/GameStateService.h"
#include "game/level/PhysicRope.h"
#include "game/player/body/PlayerInput.h"
#include "game/player/combat/Health.h"
#include "game/player/items/Equipment.h"
#include "game/player/items/Inventory.h"
#include "game/player/loot/Dropper.h"
#include "game/player/loot/HeroHud.h"
#include "game/progress/AchievementsService.h"
#include "game/progress/ChallengesService.h"
#include "game/progress/TrackService.h"
#include "game/ui/hud/CursorController.h"
#include "game/ui/hud/GamepadController.h"
#include "game/ui/hud/IngameWideScreenController.h"
#include "game/ui/screens/HardModeReviveController.h"
#include "game/ui/screens/ReviveController.h"
#include "platform/core/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Vexmire {

Platform::Random* EliminateSystem::RandomStream() const { return &Platform::Random::Stream(kRandomStream); }

namespace {

// The optional `center` transform wins over the object's own position; kill effect, kill sound and
// loot dropper are all placed at this point.
Platform::Vec3 CenterOf(const Health& aHealth) {
    const Platform::Transform* center = aHealth.center.Get();
    return center != nullptr ? center->Position() : aHealth.GetTransform().Position();
}

// Both flags must be clear. `ExplosiveDamageSystem` sets `Immortal` on a charge that has just
// exploded, so the charge stays in the level at 0 health while its push is pending.
bool IsEliminated(const Health& aHealth) { return aHealth.Value() <= 0.0f && !aHealth.isImmortal && !aHealth.Immortal; }

// Takes the entities of aObject's subtree (not its own) out of the engine.
void RemoveEntitiesBelow(Platform::SceneObject& aObject) {
    for (const auto& child : aObject.Children()) {
        if (auto* entity = child->GetComponent<Kelmont::KelEntity>(); entity != nullptr && entity->IsAddedToEngine())
            Kelmont::KelEngine::RemoveEntity(*entity);
        // The descent goes on below a child that has no entity or whose entity is already out, as
        // deeper objects may still have theirs in the engine.
        RemoveEntitiesBelow(*child);
    }
}

} // namespace

int32_t EliminateSystem::DropperPoolHash() {
    // Hashed on the first call and kept for the later ones.
    static const int32_t hash = Kelmont::KelHash::Get("dropper");
    return hash;
}

void EliminateSystem::AddedToEngine() { _healths = Kelmont::KelEngine::GetNodes<HealthNode>(); }

void EliminateSystem::RemovedFromEngine() {
    // The list goes back to the engine before the pointer is dropped; with the pointer empty,
    // `Execute` returns at once.
    if (_healths)
        Kelmont::KelEngine::ReleaseNodes(*_healths);
    _healths.reset();
}

void EliminateSystem::Initialize() {
    // Without a `Service` all five pointers stay null: things still die and leave, but nothing is
    // reported, a pause is not waited for and no revive screen is chosen.
    Service* service = Kelmont::KelEngine::Get<Service>();
    _achievements = service != nullptr ? service->Get<AchievementsService>() : nullptr;
    _track = service != nullptr ? service->Get<TrackService>() : nullptr;
    _challenges = service != nullptr ? service->Get<ChallengesService>() : nullptr;
    _gameMode = service != nullptr ? service->Get<GameModeService>() : nullptr;
    _gameState = service != nullptr ? service->Get<GameStateService>() : nullptr;
}

void EliminateSystem::Execute() {
    if (!_healths)
        return;
    // Taking a thing out changes the list: the dead are gathered first, last to first.
    std::vector<Platform::Ref<Health>> dead;
    _healths->Walk([&dead](HealthNode& aNode) {
        if (aNode.Health != nullptr && IsEliminated(*aNode.Health))
            dead.emplace_back(aNode.Health);
    });
    for (const Platform::Ref<Health>& ref : dead) {
        Health* health = ref.Get();
        auto* entity = health != nullptr ? health->GetComponent<Kelmont::KelEntity>() : nullptr;
        // The health is tested again as well: an elimination earlier in this pass may have changed
        // it or made the thing immortal since it was gathered.
        if (entity != nullptr && entity->IsAddedToEngine() && IsEliminated(*health)) // a subtree taken out before
            Eliminate(*health);
    }
}

void EliminateSystem::Eliminate(Health& aHealth) {
    Platform::SceneObject& object = aHealth.GetSceneObject();
    Kelmont::K::Verbose("`" + object.GetName() + "` is eliminated", "EliminateSystem", &object);
    const Platform::Vec3 center = CenterOf(aHealth);
    if (auto* effect = object.GetComponent<EffectPreset>())
        effect->MakeEffect(EffectId::Kill, center, 0.0f);
    if (auto* sound = object.GetComponent<SoundPreset>())
        sound->MakeSound(aHealth.Headshot ? SoundId::Headshot : SoundId::Kill, center);
    if (auto* haptic = object.GetComponent<HapticPreset>())
        haptic->MakeHaptic(HapticId::Kill);
    // The rope is broken while the segment is still in the level, before `Remove` switches it off
    // or returns it to its pool.
    if (auto* segment = object.GetComponent<PhysicRopeSegment>()) {
        if (PhysicRope* rope = segment->rope.Get())
            rope->BreakRope(*segment);
    }
    DropLoot(aHealth);
    // The hero is recognised by his `PlayerInput`, not by `Health::kind`, which only `Report`
    // looks at.
    if (object.GetComponent<PlayerInput>() != nullptr) {
        Kelmont::K::Log("The hero `" + object.GetName() + "` died", "EliminateSystem");
        ShowReviveScreen(object);
        if (auto* equipment = object.GetComponent<Equipment>(); equipment != nullptr && equipment->CurrentWeapon() != nullptr)
            (void)Dropper::Drop(*equipment->CurrentWeapon(), object.GetTransform().Position(), kWeaponDropAngle, true);
    }
    // `Report` needs the kill flags and the position as they are now; after `Remove` the object
    // may already be back in its pool.
    Report(aHealth);
    Remove(aHealth);
}

void EliminateSystem::DropLoot(Health& aHealth) {
    Inventory* inventory = aHealth.GetComponent<Inventory>();
    if (inventory == nullptr || !inventory->dropLoot)
        return;
    Dropper* dropper = Kelmont::KelPool::Get<Dropper>(DropperPoolHash(), CenterOf(aHealth));
    if (dropper == nullptr)
        return; // the pool warned
    // The dropper is filled and has made its selection before its entity joins the engine, so
    // systems that react to the new entity find it ready.
    dropper->CopyFrom(*inventory).SelectThings();
    if (auto* entity = dropper->GetComponent<Kelmont::KelEntity>())
        Kelmont::KelEngine::AddEntity(*entity);
}

void EliminateSystem::Report(Health& aHealth) {
    const Platform::Vec3 at = aHealth.GetTransform().Position();
    // Reported for each kind, the hero included; the switch below adds what is particular to
    // objects and creatures.
    if (_achievements != nullptr)
        _achievements->Track(aHealth.eliminateStatTrack, 1.0f);
    switch (aHealth.kind) {
    case GameObjectKind::Object:
        if (_challenges != nullptr && aHealth.eliminateChallengeStat != ChallengeStatId::None)
            _challenges->Track(aHealth.eliminateChallengeStat, at, -90.0f, 1.0f);
        break;
    case GameObjectKind::Creature:
        if (_track != nullptr)
            _track->Track(TrackService::Id::KillEnemy, 1);
        if (_challenges != nullptr) {
            // An explosion takes precedence: with both flags set only `BlowUpEnemie` is tracked. A
            // creature killed by neither explosion nor melee moves no challenge here, though it
            // still counts as a killed enemy.
            if (aHealth.IsKilledFromExplosion) {
                _challenges->Track(ChallengeStatId::BlowUpEnemie, at, -90.0f, 1.0f);
            } else if (aHealth.IsKilledFromMelee && aHealth.eliminateChallengeStat != ChallengeStatId::None) {
                _challenges->Track(aHealth.eliminateChallengeStat, at, -90.0f, 1.0f);
            }
        }
        // Independent of the challenge branch above, so one melee kill can move both a challenge
        // and `SilentDeath`.
        if (aHealth.IsKilledFromHeadBlow && _achievements != nullptr)
            _achievements->Track(StatId::SilentDeath, 1.0f);
        break;
    case GameObjectKind::Player: break;
    }
}

void EliminateSystem::Remove(Health& aHealth) {
    Platform::SceneObject& object = aHealth.GetSceneObject();
    // A `KelPoolable` alone is not enough: an instance with no pool behind it is taken out by the
    // steps below instead.
    if (auto* poolable = object.GetComponent<Kelmont::KelPoolable>(); poolable != nullptr && poolable->Pool() != nullptr) {
        poolable->ReturnToPool();
        return;
    }
    if (auto* entity = object.GetComponent<Kelmont::KelEntity>(); entity != nullptr && entity->IsAddedToEngine())
        Kelmont::KelEngine::RemoveEntity(*entity);
    // The object's own entity was handled above because this walk starts at the children.
    // Switching the object off comes after both.
    RemoveEntitiesBelow(object);
    object.SetActive(false);
}

void EliminateSystem::ShowReviveScreen(Platform::SceneObject& aHero) {
    Platform::Ref<Platform::SceneObject> hero(&aHero);
    if (_gameState != nullptr && _gameState->State() == GameState::Pause) {
        GameStateService* states = _gameState;
        // When the game is back in Gameplay the whole method runs again rather than opening the
        // screen directly, so a pause that has begun anew by then leads to another wait. The hero
        // is looked up again through the `Ref`, and nothing happens if he is gone.
        Kelmont::Tasks::KelTaskManager::Do()
            .Task([states] { return states->State() == GameState::Gameplay; })
            .InstantTask([this, hero] {
                if (Platform::SceneObject* object = hero.Get())
                    ShowReviveScreen(*object);
            })
            .SetKillOnDeinitialize(true);
        return;
    }
    OpenReviveScreen(aHero);
}

void EliminateSystem::OpenReviveScreen(Platform::SceneObject& aHero) {
    ShowHeroHud(false);
    if (auto* cursor = MenuController<CursorController>())
        cursor->SetCursor(CursorId::Hand);
    if (auto* wide = MenuController<IngameWideScreenController>())
        wide->Animate(0.0f, kBarsSize, kBarsDuration, Kelmont::Tweening::KelEase::InSine);
    Platform::Ref<Platform::SceneObject> hero(&aHero);
    // The mode is read now and copied into the task, which therefore needs neither the service nor
    // this system when the delay is over. `Eliminate` goes on to remove the hero in the meantime,
    // so the task has to check that his object still exists.
    const GameMode mode = _gameMode != nullptr ? _gameMode->Mode() : GameMode::None;
    Kelmont::Tasks::KelTaskManager::Do()
        .Delay(kReviveScreenDelay)
        .InstantTask([hero, mode] {
            Platform::SceneObject* object = hero.Get();
            if (object == nullptr)
                return;
            // Other modes open no screen. That includes `None`, used when there is no
            // `GameModeService`: then only the HUD, the cursor and the bars change.
            if (mode == GameMode::HardMode) {
                if (auto* gamepad = MenuController<GamepadController>())
                    gamepad->Show();
                if (auto* screen = MenuController<HardModeReviveController>())
                    screen->SetTargetForRespawn(*object).Show();
            } else if (mode == GameMode::Classic) {
                if (auto* screen = MenuController<ReviveController>())
                    screen->SetTargetForRespawn(*object).Show();
            }
        })
        .SetKillOnDeinitialize(true);
}

} // namespace Vexmire
