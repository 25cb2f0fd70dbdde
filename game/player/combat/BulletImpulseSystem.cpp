/*
 * Waits out the delay on bodies killed by a shot, then pushes what lies along that shot's line.
 * For a node whose health is at 0 or below and whose push is armed, `Execute` counts
 * `ImpulseDelay` down, calls `PushAlongShot` for the `Impulse` kind and clears `Health::Immortal`.
 * The damage system must have filled and armed the component first. The ray hits go into the
 * shared `_hits` buffer, so they hold only until the next cast.
 */
#include "game/player/combat/BulletImpulseSystem.h"

#include <algorithm>
#include <cmath>

#include "framework/core/KelEngine.h"
#include "framework/core/KelNodeList.h"
#include "framework/utils/KelAngle.h"
#include "game/core/nodes/BulletImpulseNode.h"
#include "game/player/combat/BulletImpulse.h"
#include "game/player/combat/Health.h"
#include "platform/core/Time.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

void BulletImpulseSystem::AddedToEngine() { _nodes = Kelmont::KelEngine::GetNodes<BulletImpulseNode>(); }

void BulletImpulseSystem::RemovedFromEngine() {
    if (_nodes)
        Kelmont::KelEngine::ReleaseNodes(*_nodes);
    _nodes.reset();
}

void BulletImpulseSystem::Execute() {
    if (!_nodes)
        return;
    const float dt = Platform::Time::DeltaTime();
    _nodes->Walk([this, dt](BulletImpulseNode& aNode) {
        BulletImpulse& impulse = *aNode.BulletImpulse;
        Health& health = *aNode.Health;
        if (health.Value() > 0.0f || !impulse.ActivateImpulse)
            return;
        // From 0.05 with 0.02 s frames this passes 0.03 and 0.01 and goes through on the third
        // step, at -0.01.
        impulse.ImpulseDelay -= dt;
        if (impulse.ImpulseDelay > 0.0f)
            return;
        if (impulse.kind == BulletImpulse::ImpulseKind::Impulse)
            PushAlongShot(impulse);
        // Cleared after the push, because this flag is what keeps the killed body in the engine
        // until then.
        health.Immortal = false;
    });
}

int BulletImpulseSystem::PushAlongShot(const BulletImpulse& aImpulse) {
    if (aImpulse.Direction.x == 0.0f && aImpulse.Direction.y == 0.0f)
        return 0; // a shot without a direction has no line to push along
    const Platform::Vec2 direction = aImpulse.Direction.Normalized();
    int count = Platform::Physics2D::Raycast(aImpulse.StartPoint, direction, kRayLength, aImpulse.impulseMask, _hits);
    // Turned rays are cast only while nothing was hit, one to each side. A hit that is later
    // skipped for its tag or missing body still counts and ends the search.
    for (const float turn : {kRetryDegrees, -kRetryDegrees}) {
        if (count > 0)
            break;
        const Platform::Vec2 turned = Kelmont::KelAngle::Rotate(direction, turn);
        count = Platform::Physics2D::Raycast(aImpulse.StartPoint, turned, kRayLength, aImpulse.impulseMask, _hits);
    }
    // Taken from the unturned direction, so a body found by a turned ray is still pushed along the
    // shot itself.
    const float a = Kelmont::KelAngle::BetweenRad(aImpulse.Direction);
    const Platform::Vec2 along(std::cos(a), std::sin(a));
    int pushed = 0;
    for (int i = 0; i < count; ++i) {
        const Platform::RaycastHit2D& hit = _hits[static_cast<size_t>(i)];
        Platform::Body2D* body = hit.Rigidbody();
        Platform::SceneObject* object = Platform::Physics2D::ObjectOf(hit.Collider);
        if (body == nullptr || (object != nullptr && object->CompareTag(aImpulse.ignoreTag)))
            continue;
        // Scaling by mass gives light and heavy bodies the same change of speed: force 3 on mass 2
        // is an impulse of 6, which adds a speed of 3. Applied at the hit point, it can also spin
        // the body.
        body->AddForceAtPosition(along * (aImpulse.ImpulseForce * body->Mass()), hit.Point, Platform::ForceMode2D::Impulse);
        ++pushed;
    }
    return pushed;
}

int BulletImpulseSystem::PushRadial(const BulletImpulse& aImpulse, const Health& aHealth) {
    const Platform::Vec2 center = aImpulse.ImpactPoint + (aHealth.Headshot ? aImpulse.headshotOffset : Platform::Vec2());
    std::array<Platform::Collider2D*, 32> found{};
    const int count = Platform::Physics2D::OverlapCircle(center, aImpulse.radius, aImpulse.impulseMask, found);
    int pushed = 0;
    for (int i = 0; i < count; ++i) {
        Platform::Body2D* body = found[static_cast<size_t>(i)]->AttachedBody();
        if (body == nullptr)
            continue;
        const Platform::Vec2 position = body->Position();
        const float a = Kelmont::KelAngle::BetweenRad(center, position);
        const float r = Platform::Vec2::Distance(center, position);
        // Inside the undecayed part of the radius the divisor is `minDistance`; beyond it, the
        // divisor grows with distance. With the default fields, a body at 0.2 is divided by 0.1,
        // and one whose position lies at 0.3 by 30 + 0.25 = 30.25.
        const float d = r / aImpulse.radius < aImpulse.startDecay
                            ? aImpulse.minDistance
                            : std::max(aImpulse.minDistance, r * aImpulse.pixelsPerUnit + aImpulse.radius * aImpulse.startDecay);
        body->AddForce(Platform::Vec2(std::cos(a), std::sin(a)) * (aImpulse.ImpulseForce * body->Mass() / d),
                       Platform::ForceMode2D::Impulse);
        ++pushed;
    }
    return pushed;
}

} // namespace Vexmire
