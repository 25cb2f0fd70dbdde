/*
 * Puts a head on the "Collectable" layer if its challenge is open, and later takes it out of the
 * scene. OnStart asks about the challenge just once, so a change after that does not move the head
 * to another layer. SetCollected arms the countdown that OnFrame runs down, and the object is then
 * deactivated, not destroyed.
 */
#include "game/player/loot/CollectableHead.h"

#include "framework/core/KelEngine.h"
#include "game/core/scenarios/Service.h"
#include "game/progress/ChallengesService.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

namespace {
ChallengeId ChallengeOf(CollectableHead::HeadKind aKind) {
    switch (aKind) {
    case CollectableHead::HeadKind::Robot: return ChallengeId::CollectRobotHeads;
    case CollectableHead::HeadKind::Skeleton: return ChallengeId::CollectSkeletonHeads;
    case CollectableHead::HeadKind::Zombie:
    default: return ChallengeId::CollectZombieHeads;
    }
}
} // namespace

void CollectableHead::OnStart() {
    Service* service = Kelmont::KelEngine::Get<Service>();
    const ChallengesService* challenges = service != nullptr ? service->Get<ChallengesService>() : nullptr;
    if (challenges == nullptr)
        return;
    const ChallengeId challenge = ChallengeOf(kind);
    if (challenges->IsContains(challenge) && !challenges->IsAchieved(challenge)) {
        const int layer = Platform::LayerMask::NameToLayer("Collectable");
        // A negative index leaves the head on the layer it already has.
        if (layer >= 0)
            GetSceneObject().SetLayer(layer);
    }
}

void CollectableHead::OnFrame() {
    if (!_isCollected)
        return;
    // With frames of 0.004 s the delay goes 0.01, 0.006, 0.002, -0.002, so the head vanishes in
    // the third frame.
    _delay -= Platform::Time::DeltaTime();
    if (_delay <= 0.0f) {
        _isCollected = false;
        GetSceneObject().SetActive(false);
    }
}

void CollectableHead::Describe(Platform::TypeBuilder<CollectableHead>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("kind", &CollectableHead::kind).Serialized();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::CollectableHead)
