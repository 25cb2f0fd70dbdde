#pragma once
#include "platform/core/TypeInfo.h"
#include "platform/physics/ContactHandler2D.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class SceneObject;
} // namespace Platform

namespace Vexmire {

class ChallengesService;

/// On the hero: collects by body contact the bags and severed heads that an open challenge of the
/// level asks for. A bag (an `ObjectPart` of an object tagged "Bag", neither it nor a neighbour
/// collected) counts for `CollectBags`; a head tagged "Head" with a `CollectableHead` counts for
/// the challenge of its kind. Without the challenge, or once it is achieved, nothing is collected.
class PlayerCollectObject : public Platform::SceneComponent, public Platform::ContactHandler2D {
public:
    void OnCollisionEnter2D(const Platform::Collision2D& aCollision) override;

    /// Collects aTouched when a challenge asks for it; whether it did.
    bool Collect(Platform::SceneObject& aTouched);

    static void Describe(Platform::TypeBuilder<PlayerCollectObject>& aType) { aType.Base<Platform::SceneComponent>(); }

private:
    bool CollectBag(Platform::SceneObject& aTouched);
    bool CollectHead(Platform::SceneObject& aTouched);
    [[nodiscard]] bool IsOpen(int aChallenge) const;

    bool _isInitialize = false;
    ChallengesService* _challengesService = nullptr;
};

} // namespace Vexmire
