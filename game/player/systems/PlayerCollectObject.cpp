/*
 * Turns a touch by the owner's collider into progress on a collecting challenge. A collision is
 * resolved to the scene object behind the other collider, which is tried first as part of a bag
 * and then as a head. Either one counts only while its challenge is held and not yet achieved;
 * otherwise the object is left untouched and can still count on a later collision. A successful
 * pick-up plays its effect and sound, tracks the statistic, takes the entity out of the engine and
 * sets the collected flag that stops a second count.
 */
#include "game/player/systems/PlayerCollectObject.h"

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "game/core/data/ChallengeEnums.h"
#include "game/core/scenarios/Service.h"
#include "game/core/sound/EffectPreset.h"
#include "game/core/sound/SoundPreset.h"
#include "game/creatures/ObjectPart.h"
#include "game/player/loot/CollectableHead.h"
#include "game/progress/ChallengesService.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

PLATFORM_REGISTER_TYPE(Vexmire::PlayerCollectObject)

namespace Vexmire {

namespace {

// Both components are optional: an object with only one of them gives just the effect or just the
// sound.
void PlayPickup(Platform::SceneObject& aSource, const Platform::Vec3& aAt) {
    if (auto* effect = aSource.GetComponent<EffectPreset>())
        effect->MakeEffect(EffectId::Pickup, aAt, 0.0f);
    if (auto* sound = aSource.GetComponent<SoundPreset>())
        sound->MakeSound(SoundId::Pickup, aAt);
}

// Takes aObject's entity and those below it out of the engine.
void LeaveEngine(Platform::SceneObject& aObject) {
    if (auto* entity = aObject.GetComponent<Kelmont::KelEntity>(); entity != nullptr && entity->IsAddedToEngine())
        Kelmont::KelEngine::RemoveEntity(*entity);
    // The walk goes on below an object that has no entity or whose entity is already out, since
    // its children may still be in the engine.
    for (const auto& child : aObject.Children())
        LeaveEngine(*child);
}

} // namespace

void PlayerCollectObject::OnCollisionEnter2D(const Platform::Collision2D& aCollision) {
    if (aCollision.ContactCount < 1 || aCollision.Collider == nullptr)
        return;
    if (Platform::SceneObject* touched = Platform::Physics2D::ObjectOf(aCollision.Collider))
        (void)Collect(*touched);
}

bool PlayerCollectObject::IsOpen(int aChallenge) const {
    const auto challenge = static_cast<ChallengeId>(aChallenge);
    return _challengesService != nullptr && _challengesService->IsContains(challenge) && !_challengesService->IsAchieved(challenge);
}

bool PlayerCollectObject::Collect(Platform::SceneObject& aTouched) {
    // The lookup runs once, on the first touch. If it finds no service, the pointer stays null,
    // `IsOpen` answers false from then on and nothing is collected.
    if (!_isInitialize) {
        Service* service = Kelmont::KelEngine::Get<Service>();
        _challengesService = service != nullptr ? service->Get<ChallengesService>() : nullptr;
        _isInitialize = true;
    }
    return CollectBag(aTouched) || CollectHead(aTouched);
}

bool PlayerCollectObject::CollectBag(Platform::SceneObject& aTouched) {
    ObjectPart* part = aTouched.GetComponent<ObjectPart>();
    Platform::SceneObject* bag = part != nullptr ? part->parent.Get() : nullptr;
    // The null test on `bag` must come first: it also covers a missing `part`, which the next
    // tests dereference.
    if (bag == nullptr || part->IsCollected() || part->IsCollectedNeighbor() || !IsOpen(static_cast<int>(ChallengeId::CollectBags)) ||
        !bag->CompareTag("Bag"))
        return false;
    const Platform::Vec3 at = part->GetTransform().Position();
    PlayPickup(*bag, at);
    _challengesService->Track(ChallengeStatId::CollectBag, at, -90.0f, 1.0f);
    // The part touched is only a piece, so the whole bag hierarchy leaves the engine and is then
    // hidden.
    LeaveEngine(*bag);
    part->SetCollected(true);
    bag->SetActive(false);
    return true;
}

bool PlayerCollectObject::CollectHead(Platform::SceneObject& aTouched) {
    CollectableHead* head = aTouched.GetComponent<CollectableHead>();
    if (head == nullptr || head->IsCollected() || !aTouched.CompareTag("Head"))
        return false;
    struct Rule {
        CollectableHead::HeadKind kind;
        ChallengeId challenge;
        ChallengeStatId stat;
    };
    static constexpr Rule kRules[] = {
        {CollectableHead::HeadKind::Zombie, ChallengeId::CollectZombieHeads, ChallengeStatId::CollectZombieHead},
        {CollectableHead::HeadKind::Robot, ChallengeId::CollectRobotHeads, ChallengeStatId::CollectRobotHead},
        {CollectableHead::HeadKind::Skeleton, ChallengeId::CollectSkeletonHeads, ChallengeStatId::CollectSkeletonHead}};
    for (const Rule& rule : kRules) {
        // A robot head skips the zombie row and tracks `CollectRobotHead` from the second; if that
        // challenge is closed, no other row fits and the result is false.
        if (head->kind != rule.kind || !IsOpen(static_cast<int>(rule.challenge)))
            continue;
        const Platform::Vec3 at = aTouched.GetTransform().Position();
        PlayPickup(aTouched, at);
        _challengesService->Track(rule.stat, at, -90.0f, 1.0f);
        // Unlike a bag, the head stays active in the scene, and only its own entity is removed,
        // not those of its children.
        if (auto* entity = aTouched.GetComponent<Kelmont::KelEntity>(); entity != nullptr && entity->IsAddedToEngine())
            Kelmont::KelEngine::RemoveEntity(*entity);
        head->SetCollected(true);
        return true;
    }
    return false;
}

} // namespace Vexmire
