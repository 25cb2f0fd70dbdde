/*
 * Draws pick-ups towards active magnets and moves them into the magnet owner's inventory. For each
 * pair of magnet and pick-up, Execute calls Pull for the motion and then Collect for the hit test.
 * Collect books the thing through PickupIntoInventory, then either sends the object away with
 * Leave or hides it until a delay has passed. Initialize looks up the label and tracking services,
 * and a missing one is simply skipped. Cleanup sends away the pick-ups that remain.
 */
#include "game/player/loot/MagnetSystem.h"

#include <cmath>

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/core/KelNodeList.h"
#include "framework/inject/DI.h"
#include "framework/log/K.h"
#include "framework/pools/KelPoolable.h"
#include "game/core/data/ThingPreset.h"
#include "game/core/data/ThingsDB.h"
#include "game/core/nodes/MagnetNode.h"
#include "game/core/nodes/MagnetableNode.h"
#include "game/core/scenarios/Menu.h"
#include "game/core/scenarios/Service.h"
#include "game/core/sound/EffectPreset.h"
#include "game/core/sound/HapticPreset.h"
#include "game/core/sound/SoundPreset.h"
#include "game/player/items/Inventory.h"
#include "game/player/loot/Collectable.h"
#include "game/player/loot/Magnet.h"
#include "game/player/loot/Magnetable.h"
#include "game/progress/AchievementsService.h"
#include "game/progress/ChallengesService.h"
#include "game/progress/TrackService.h"
#include "game/ui/hud/FlyingLabelsController.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Vexmire {

namespace {
Platform::Vec3 PositionOf(const Platform::SceneComponent& aComponent) { return aComponent.GetTransform().Position(); }

// Leaves z out, so depth does not affect the pull or the hit range.
float Distance2D(const Platform::Vec3& aA, const Platform::Vec3& aB) { return std::hypot(aA.x - aB.x, aA.y - aB.y); }
} // namespace

void MagnetSystem::AddedToEngine() {
    if (Kelmont::DI::Injector() != nullptr)
        Kelmont::DI::Inject(this);
    _magnets = Kelmont::KelEngine::GetNodes<MagnetNode>();
    _magnetables = Kelmont::KelEngine::GetNodes<MagnetableNode>();
}

void MagnetSystem::RemovedFromEngine() {
    if (_magnets)
        Kelmont::KelEngine::ReleaseNodes(*_magnets);
    if (_magnetables)
        Kelmont::KelEngine::ReleaseNodes(*_magnetables);
    _magnets.reset();
    _magnetables.reset();
}

void MagnetSystem::Initialize() {
    Menu* menu = Kelmont::KelEngine::Get<Menu>();
    _labels = menu != nullptr ? menu->Get<FlyingLabelsController>() : nullptr;
    Service* service = Kelmont::KelEngine::Get<Service>();
    _track = service != nullptr ? service->Get<TrackService>() : nullptr;
    _challenges = service != nullptr ? service->Get<ChallengesService>() : nullptr;
    _achievements = service != nullptr ? service->Get<AchievementsService>() : nullptr;
}

void MagnetSystem::Execute() {
    if (!_magnets || !_magnetables)
        return;
    const float dt = Platform::Time::DeltaTime();
    for (int m = _magnets->Count() - 1; m >= 0; --m) {
        if (m >= _magnets->Count())
            continue;
        MagnetNode* magnet = (*_magnets)[m];
        if (magnet == nullptr || magnet->Magnet == nullptr || !magnet->Magnet->isActive)
            continue;
        // Collect can remove the current pick-up's entity and shorten the list. Going from the end
        // keeps the entries still to come at their indices, and the check against Count covers a
        // removal of more than one.
        for (int i = _magnetables->Count() - 1; i >= 0; --i) {
            if (i >= _magnetables->Count())
                continue;
            MagnetableNode* node = (*_magnetables)[i];
            if (node == nullptr || node->Magnetable == nullptr || node->Collectable == nullptr)
                continue;
            Pull(*magnet->Magnet, *node, dt);
            Collect(*magnet, *node, dt);
        }
    }
}

// Runs the pick-up's Delay down whether or not it is in range, then starts, steers or ends the
// pull.
void MagnetSystem::Pull(const Magnet& aMagnet, MagnetableNode& aNode, float aDeltaTime) {
    Magnetable& pickup = *aNode.Magnetable;
    pickup.Delay -= aDeltaTime;
    const Platform::Vec3 to = PositionOf(aMagnet);
    const Platform::Vec3 from = PositionOf(pickup);
    const float d = Distance2D(to, from);
    if (pickup.IsAvail() && d <= aMagnet.magnetRadius) {
        if (!pickup.IsMagneting())
            pickup.BeginMagneting();
        // The pull weakens with distance. With force 10 and radius 1 it is 10 at the magnet, about
        // 5.5 at distance 0.5 and about 0.9 at the edge. The added 0.1 keeps it above zero at the
        // edge and avoids dividing by zero for a radius of 0. The angle is in radians and points
        // at the magnet.
        pickup.ApplyVelocity(aMagnet.force * (1.0f - d / (aMagnet.magnetRadius + 0.1f)), std::atan2(to.y - from.y, to.x - from.x));
    } else if (pickup.IsMagneting()) {
        pickup.EndMagneting();
    }
}

void MagnetSystem::Collect(MagnetNode& aMagnet, MagnetableNode& aNode, float aDeltaTime) {
    Collectable& collectable = *aNode.Collectable;
    if (!collectable.autoCollect)
        return;
    // A paused pick-up has already been booked and only waits to leave. Returning before the
    // distance test keeps it from being collected again.
    if (collectable.IsPaused) {
        collectable.CurrentDelay -= aDeltaTime;
        if (collectable.CurrentDelay <= 0.0f) {
            collectable.IsPaused = false;
            // The sprite comes back before the object goes to its pool, or its next use would
            // start out hidden.
            collectable.ShowSprite(true);
            Leave(aNode);
        }
        return;
    }
    const Platform::Vec3 at = PositionOf(collectable);
    if (Distance2D(PositionOf(*aMagnet.Magnet), at) > aMagnet.Magnet->hitRadius)
        return;
    const ThingsDB::ThingPtr thing = ThingsDB != nullptr ? ThingsDB->Get(collectable.preset.get()) : nullptr;
    if (thing == nullptr) {
        // The insert succeeds once per pick-up, so an unknown thing lying in range warns once and
        // not every frame. It stays where it is, and Cleanup resets the memory.
        if (_unknown.insert(&collectable).second) {
            const std::string name = collectable.preset != nullptr ? collectable.preset->GetName() : std::string("none");
            Kelmont::K::Warning("[MagnetSystem] The thing `" + name + "` of `" + collectable.GetName() +
                                "` is not in the things database; it is not picked up.");
        }
        return;
    }
    if (thing->kind == ThingKind::Money && _labels != nullptr)
        _labels->SpawnLabel(thing->consumable.quantity, at, FlyingLabelsController::LabelKind::Default,
                            FlyingLabelsController::ValueMode::Add);
    collectable.PlayPickup(at);
    PickupIntoInventory(aMagnet, collectable);
    // A delay of -1 or less sends the pick-up away at once. A delay of 0 still hides it first, and
    // it leaves the next time Collect handles it.
    if (collectable.delayBeforePlaceToPool > -1.0f) {
        collectable.CurrentDelay = collectable.delayBeforePlaceToPool;
        collectable.IsPaused = true;
        collectable.ShowSprite(false);
        // Ends the magnet's hold on the hidden pick-up while it waits.
        aNode.Magnetable->SetAvail(false);
    } else {
        Leave(aNode);
    }
}

bool MagnetSystem::PickupIntoInventory(MagnetNode& aMagnet, Collectable& aCollectable) {
    const ThingsDB::ThingPtr thing = ThingsDB != nullptr ? ThingsDB->Get(aCollectable.preset.get()) : nullptr;
    if (thing == nullptr || aMagnet.Inventory == nullptr)
        return false;
    // Money and ammunition count by the preset's quantity: a coin preset of 50 adds 50, while a
    // gun adds 1.
    const int quantity = thing->kind == ThingKind::Money || thing->kind == ThingKind::Ammo ? thing->consumable.quantity : 1;
    aMagnet.Inventory->Pickup(thing, quantity);
    // Read after Pickup, so it includes the new amount. The achievement and the track receive this
    // held total, not the gain, and do so for every kind of thing picked up.
    const int money = aMagnet.Inventory->GetQuantityBy(ThingKind::Money);
    Kelmont::K::Log("Picked up `" + thing->GetName() + "` x" + std::to_string(quantity) + ", money held " + std::to_string(money),
                    "MagnetSystem");
    if (_achievements != nullptr)
        _achievements->Track(StatId::Cash, static_cast<float>(money));
    // Stays ahead of the challenge call, which reads MoneyCollected from the same service.
    if (_track != nullptr)
        _track->Track(TrackService::Id::CollectMoney, money);
    if (_challenges != nullptr)
        _challenges->Track(ChallengeStatId::CollectMoney, PositionOf(*aMagnet.Magnet), -90.0f,
                           static_cast<float>(_track != nullptr ? _track->MoneyCollected() : 0));
    return true;
}

void MagnetSystem::Leave(MagnetableNode& aNode) {
    // Fetched before RemoveEntity, because removing the entity can take the node off the list;
    // aNode is not used after that.
    Platform::SceneObject& object = aNode.Magnetable->GetSceneObject();
    if (auto* entity = object.GetComponent<Kelmont::KelEntity>(); entity != nullptr && entity->IsAddedToEngine())
        Kelmont::KelEngine::RemoveEntity(*entity);
    if (auto* poolable = object.GetComponent<Kelmont::KelPoolable>()) {
        poolable->ReturnToPool();
    } else {
        // Without a pool component the object is only switched off, not destroyed.
        object.SetActive(false);
    }
}

void MagnetSystem::Cleanup() {
    _unknown.clear();
    if (!_magnetables)
        return;
    // Goes backwards for the same reason as Execute: each Leave can shorten the list.
    for (int i = _magnetables->Count() - 1; i >= 0; --i) {
        if (i >= _magnetables->Count())
            continue;
        if (MagnetableNode* node = (*_magnetables)[i]; node != nullptr && node->Magnetable != nullptr)
            Leave(*node);
    }
}

// Without this database no thing can be looked up, so pick-ups are pulled but not collected.
void MagnetSystem::Describe(Platform::TypeBuilder<MagnetSystem>& aType) { aType.Field("ThingsDB", &MagnetSystem::ThingsDB).Inject(); }

} // namespace Vexmire
