/*
 * Flies an orb to a respawn place and stands the hero up there. SendFreeOrb fills in a resting orb
 * and activates it; from then on ExecuteFixed changes just its velocity, while Execute moves it
 * and walks along its path. At the last point the orb turns inactive with IsArrive set, and the
 * following Execute calls ReviveHero and switches the orb's object off. All flight state lives on
 * the orb, which is how the static SendFreeOrb and the running system work together.
 */
#include "game/player/loot/ReviveOrbSystem.h"

#include "game/player/loot/Dropper.h"
#include "platform/core/Random.h"
#include <vector>

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/core/KelNodeList.h"
#include "framework/log/K.h"
#include "framework/tasks/KelTaskManager.h"
#include "framework/tweening/KelEase.h"
#include "framework/utils/KelRandom.h"
#include "game/core/nodes/PlayerRagdollNode.h"
#include "game/core/nodes/ReviveOrbNode.h"
#include "game/core/nodes/SpawnNode.h"
#include "game/core/scenarios/Menu.h"
#include "game/core/scenarios/Service.h"
#include "game/core/sound/EffectPreset.h"
#include "game/core/sound/HapticPreset.h"
#include "game/core/sound/SoundPreset.h"
#include "game/creatures/RagdollObject.h"
#include "game/creatures/RagdollSpawner.h"
#include "game/creatures/SpawnPoint.h"
#include "game/player/aiming/PlayerLaserAiming.h"
#include "game/player/body/ProcedureAnimation.h"
#include "game/player/body/ProcedureSkin.h"
#include "game/player/combat/Explosive.h"
#include "game/player/combat/Health.h"
#include "game/player/items/Equipment.h"
#include "game/player/items/Inventory.h"
#include "game/player/loot/HeroHud.h"
#include "game/player/loot/ReviveOrb.h"
#include "game/progress/AchievementsService.h"
#include "game/progress/TrackService.h"
#include "game/ui/hud/IngameWideScreenController.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/skeleton/SkeletonAnimationComponent.h"

namespace Vexmire {

Platform::Random* ReviveOrbSystem::RandomStream() const { return &Platform::Random::Stream(Dropper::kRandomStream); }

namespace {

// Nearer than this the direction to the target is undefined in practice, and dividing by the
// distance would blow up.
constexpr float kNear = 0.00001f;

Platform::Vec2 Flat(const Platform::Vec3& aPoint) { return {aPoint.x, aPoint.y}; }

} // namespace

void ReviveOrbSystem::AddedToEngine() {
    _orbs = Kelmont::KelEngine::GetNodes<ReviveOrbNode>();
    _ragdolls = Kelmont::KelEngine::GetNodes<PlayerRagdollNode>();
}

void ReviveOrbSystem::RemovedFromEngine() {
    if (_orbs)
        Kelmont::KelEngine::ReleaseNodes(*_orbs);
    if (_ragdolls)
        Kelmont::KelEngine::ReleaseNodes(*_ragdolls);
    _orbs.reset();
    _ragdolls.reset();
}

void ReviveOrbSystem::ExecuteFixed() {
    if (!_orbs)
        return;
    for (int i = 0; i < _orbs->Count(); ++i) {
        ReviveOrbNode* node = (*_orbs)[i];
        if (node == nullptr || node->ReviveOrb == nullptr || !node->ReviveOrb->IsActive())
            continue;
        ReviveOrb& orb = *node->ReviveOrb;
        const Platform::Vec2 to = Flat(orb.Target()) - Flat(orb.GetTransform().Position());
        const float distance = to.Length();
        // Scales the offset to full speed: an offset of (3, 4) is 5 long, so with a maxSpeed of 6
        // it becomes (3.6, 4.8). On the point itself the wish is to stand still.
        const Platform::Vec2 desired = distance < kNear ? Platform::Vec2{} : to * (orb.maxSpeed / distance);
        // Limits how sharply the orb can turn in one step. With maxSpeed 6 and maxSteer 10, an orb
        // flying at (6, 0) that wants (-6, 0) needs a change of 12, gets 10, and leaves this step
        // at (-4, 0).
        const Platform::Vec2 steer = Platform::Vec2::ClampLength(desired - orb.Velocity, orb.maxSteer);
        orb.Velocity = Platform::Vec2::ClampLength(orb.Velocity + steer, orb.maxSpeed);
    }
}

void ReviveOrbSystem::Execute() {
    if (!_orbs)
        return;
    const float dt = Platform::Time::DeltaTime();
    for (int i = 0; i < _orbs->Count(); ++i) {
        ReviveOrbNode* node = (*_orbs)[i];
        if (node == nullptr || node->ReviveOrb == nullptr)
            continue;
        ReviveOrb& orb = *node->ReviveOrb;
        if (orb.IsActive()) {
            Platform::Transform& t = orb.GetTransform();
            const Platform::Vec3 at = t.Position();
            t.SetPosition({at.x + orb.Velocity.x * dt, at.y + orb.Velocity.y * dt, at.z});
            // Measured after the move, and at most one point is taken per frame. The path made by
            // SendFreeOrb starts at the body, where the orb also starts, so its first point is
            // normally passed at once. With an empty path Target is the orb's own place, so the
            // orb arrives where it is.
            if ((Flat(orb.Target()) - Flat(t.Position())).Length() < orb.arriveDistance) {
                orb.PathIndex += 1;
                if (orb.PathIndex >= static_cast<int>(orb.Path().size())) {
                    orb.PathIndex = 0;
                    orb.SetActive(false);
                    // Inactive with IsArrive set means that a revival is pending. The branch below
                    // handles it in the next frame, and SendFreeOrb does not hand out such an orb
                    // meanwhile.
                    orb.IsArrive = true;
                }
            }
        } else if (orb.IsArrive) {
            ReviveHero(orb);
            orb.IsArrive = false;
            orb.GetSceneObject().SetActive(false);
        }
    }
}

void ReviveOrbSystem::ReviveHeroForce() {
    if (!_orbs)
        return;
    for (int i = 0; i < _orbs->Count(); ++i) {
        ReviveOrbNode* node = (*_orbs)[i];
        if (node == nullptr || node->ReviveOrb == nullptr || !node->ReviveOrb->IsActive())
            continue;
        // The hero is placed at the path's end, however far the orb has flown. Orbs that have
        // already arrived are inactive and skipped here; the next Execute revives through them.
        ReviveHero(*node->ReviveOrb);
        Rest(*node->ReviveOrb);
    }
}

void ReviveOrbSystem::Rest(ReviveOrb& aOrb) {
    // Both flags must be cleared: an orb left with IsArrive set would revive the hero a second
    // time in the next Execute.
    aOrb.SetActive(false);
    aOrb.IsArrive = false;
    aOrb.GetSceneObject().SetActive(false);
}

float ReviveOrbSystem::GetSupplyChestProbability(int aAmmunition) {
    // The first match wins, so the rows must stay in ascending order of quantity. 30 rounds give
    // 1.0, 31 give 0.75 and 100 give 0.25; from 101 on the chance is 0, by the last row up to 120
    // and by the return after the loop beyond it.
    for (const ProbabilityItem& row : probabilityOfAmmoDrop) {
        if (row.quantity >= aAmmunition)
            return row.probability;
    }
    return 0.0f;
}

void ReviveOrbSystem::ReviveHero(ReviveOrb& aOrb) {
    // Looked up at the first revival and repeated at later ones until the Service scenario exists.
    // After that the result is kept, even where one of the two services came back null.
    if (!_servicesLooked) {
        Service* service = Kelmont::KelEngine::Get<Service>();
        _achievements = service != nullptr ? service->Get<AchievementsService>() : nullptr;
        _track = service != nullptr ? service->Get<TrackService>() : nullptr;
        _servicesLooked = service != nullptr;
    }
    const Platform::Vec2 p2 = aOrb.ArrivePosition();
    const Platform::Vec3 p{p2.x, p2.y, 0.0f};
    if (_achievements != nullptr)
        _achievements->Track(StatId::Revive, 1.0f);
    if (_track != nullptr)
        _track->Track(TrackService::Id::Revive, 1);
    Platform::SceneObject& orbObject = aOrb.GetSceneObject();
    // The effect, sound and haptic presets are read from the orb's object, not the hero's, and
    // each one may be absent.
    if (auto* effect = orbObject.GetComponent<EffectPreset>())
        effect->MakeEffect(EffectId::Revive, p, 0.0f);
    if (auto* sound = orbObject.GetComponent<SoundPreset>())
        sound->MakeSound(SoundId::Revive, p);
    if (auto* haptic = orbObject.GetComponent<HapticPreset>())
        haptic->MakeHaptic(HapticId::Revive);
    // This reaches every ragdoll in the node list, not just the one left by this hero.
    if (_ragdolls) {
        for (int i = 0; i < _ragdolls->Count(); ++i) {
            if (PlayerRagdollNode* node = (*_ragdolls)[i]; node != nullptr && node->RagdollObject != nullptr)
                node->RagdollObject->autoHide = true;
        }
    }
    Platform::SceneObject* hero = aOrb.RespawnTarget.Get();
    SpawnPoint* spawn = aOrb.SpawnPoint.Get();
    if (hero != nullptr) {
        // The hero is moved before being switched on, so it does not come up at the place of
        // death.
        hero->GetTransform().SetPosition(p);
        hero->SetActive(true);
        if (auto* animation = hero->GetComponent<ProcedureAnimation>()) {
            // The skeleton's object has its own active state, so switching on the hero is not
            // enough to show the body.
            if (auto* rig = animation->skeletonAnimation.Get())
                rig->GetSceneObject().SetActive(true);
        }
        if (auto* health = hero->GetComponent<Health>()) {
            health->SetValue(health->Total());
            Kelmont::K::Log("The hero `" + hero->GetName() + "` stands again at " + std::to_string(p.x) + ", " + std::to_string(p.y) +
                                " with " + std::to_string(health->Value()) + " of " + std::to_string(health->Total()),
                            "ReviveOrbSystem");
        }
        auto* equipment = hero->GetComponent<Equipment>();
        // The laser comes back only with a weapon in hand; an unarmed hero is left without it.
        if (auto* laser = hero->GetComponent<PlayerLaserAiming>(); laser != nullptr && equipment != nullptr && equipment->HasWeapon())
            laser->Show(true);
        if (auto* charge = hero->GetComponent<Explosive>())
            charge->Reset();
        if (auto* spawner = hero->GetComponent<RagdollSpawner>())
            spawner->Reset();
        if (auto* flickering = hero->GetComponentInChildren<CharacterFlickering>(true))
            flickering->Reset();
        if (spawn != nullptr) {
            spawn->RespawnCharacter(*hero, false);
            const Inventory* inventory = hero->GetComponent<Inventory>();
            // The roll is drawn last, after the chest and the inventory are known to exist, so no
            // random number is used up otherwise. Holding 40 rounds gives a chance of 0.75, and a
            // roll of 0.75 or less drops the supply.
            if (spawn->HasSupplyChest() && inventory != nullptr &&
                GetSupplyChestProbability(inventory->GetQuantityBy(ThingKind::Ammo)) >= Kelmont::KelRandom::Range(0.0f, 1.0f))
                spawn->DropExtraSupply(aOrb.PointIndex);
        } else if (auto* entity = hero->GetComponent<Kelmont::KelEntity>(); entity != nullptr && !entity->IsAddedToEngine()) {
            Kelmont::KelEngine::AddEntity(*entity);
        }
    }
    aOrb.SpawnPoint.Reset();
    // Raised once the hero is placed, healed and respawned, so listeners find it ready.
    EventHeroRevived.Invoke();
    if (auto* wide = MenuController<IngameWideScreenController>())
        wide->Animate(kBarsSize, 0.0f, kBarsDuration, Kelmont::Tweening::KelEase::OutSine, true); // then off: no trace stays
    // The task captures nothing, so it does not depend on this system or the orb when the delay
    // ends.
    Kelmont::Tasks::KelTaskManager::Do().Delay(kHudDelay).InstantTask([] { ShowHeroHud(true); }).SetKillOnDeinitialize(true);
}

bool ReviveOrbSystem::SendFreeOrb(Platform::SceneObject& aHero) {
    // Being static, this cannot use the system's own lists and asks the engine for them.
    auto orbs = Kelmont::KelEngine::GetNodes<ReviveOrbNode>();
    auto spawns = Kelmont::KelEngine::GetNodes<SpawnNode>();
    ReviveOrb* orb = nullptr;
    for (int i = 0; i < orbs->Count() && orb == nullptr; ++i) {
        // An orb is free when it is neither flying nor waiting to revive someone; a waiting one
        // still needs its path and target.
        if (ReviveOrbNode* node = (*orbs)[i];
            node != nullptr && node->ReviveOrb != nullptr && !node->ReviveOrb->IsActive() && !node->ReviveOrb->IsArrive)
            orb = node->ReviveOrb;
    }
    SpawnPoint* spawn = nullptr;
    for (int i = 0; i < spawns->Count() && spawn == nullptr; ++i) {
        if (SpawnNode* node = (*spawns)[i]; node != nullptr && node->SpawnPoint != nullptr && node->SpawnPoint->IsActive)
            spawn = node->SpawnPoint;
    }
    // Both are checked before anything is changed, so a failure leaves the orb and the hero as
    // they were.
    if (orb == nullptr || spawn == nullptr) {
        Kelmont::K::Warning(orb == nullptr ? "No resting revive orb in the level: the hero is not revived."
                                           : "No active spawn point: the hero is not revived.",
                            "ReviveOrbSystem");
        return false;
    }
    const Platform::Vec3 body = aHero.GetTransform().Position();
    const Platform::Vec3 point = spawn->GetTransform().Position();
    // A spawn point without offsets is used at its own position. The front offset belongs to the
    // PointIndex of 0 set below.
    const Platform::Vec2 offset = spawn->spawnPoints.empty() ? Platform::Vec2{} : spawn->spawnPoints.front();
    orb->RespawnTarget = &aHero;
    orb->GetSceneObject().SetActive(true);
    orb->GetTransform().SetPosition({body.x, body.y, 0.0f});
    // For a body at (2, 1), a spawn point at (10, 0) and an offset of (1, 2), the path is (2, 1),
    // (11, 2).
    orb->SetPath({{body.x, body.y}, {point.x + offset.x, point.y + offset.y}});
    orb->PointIndex = 0;
    orb->SpawnPoint = spawn;
    // Activated last, because the update methods pick up any active orb and need its path and
    // target complete.
    orb->SetActive(true);
    return true;
}

} // namespace Vexmire
