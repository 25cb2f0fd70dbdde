/*
 * Carries out the delayed push of an explosion. Execute walks the live node list and, for charges
 * with ActivateImpulse set, counts ImpulseDelay down on frame time; once it reaches 0 or below,
 * Push collects the colliders in the radius and Divisor decides how much distance weakens each
 * impulse. Clearing ActivateImpulse afterwards makes it one push per arming. The feedback services
 * are looked up at the first push and kept until the system leaves the engine.
 */
#include "game/player/combat/ExplosiveImpulseSystem.h"

#include <algorithm>
#include <cmath>

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/core/KelNodeList.h"
#include "framework/log/K.h"
#include "framework/effects/KelCameraShakePreset.h"
#include "framework/utils/KelAngle.h"
#include "game/core/feedback/ShakeService.h"
#include "game/core/nodes/ExplosiveNode.h"
#include "game/core/scenarios/Service.h"
#include "game/player/combat/Explosive.h"
#include "game/player/combat/Health.h"
#include "game/progress/AwesomeService.h"
#include "platform/core/Time.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/Body2DComponent.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

void ExplosiveImpulseSystem::AddedToEngine() { _nodes = Kelmont::KelEngine::GetNodes<ExplosiveNode>(); }

void ExplosiveImpulseSystem::RemovedFromEngine() {
    if (_nodes)
        Kelmont::KelEngine::ReleaseNodes(*_nodes);
    _nodes.reset();
    // Forgetting the lookup makes the next stay in the engine fetch the services afresh instead of
    // reusing pointers from this one.
    _servicesLooked = false;
    _shake = nullptr;
    _awesome = nullptr;
}

void ExplosiveImpulseSystem::Execute() {
    if (!_nodes)
        return;
    const float dt = Platform::Time::DeltaTime();
    _nodes->Walk([this, dt](ExplosiveNode& aNode) {
        Explosive& charge = *aNode.Explosive;
        if (!charge.ActivateImpulse)
            return;
        // With a delay of 0.05 and frames of 0.02 s the remainder runs 0.03, 0.01, -0.01, so the
        // push comes on the third frame.
        charge.ImpulseDelay -= dt;
        if (charge.ImpulseDelay > 0.0f)
            return;
        if (!_servicesLooked) {
            // Set before the lookup, so a service that is absent is not searched for at every
            // blast; its pointer stays null and is checked before use.
            _servicesLooked = true;
            Service* service = Kelmont::KelEngine::Get<Service>();
            _shake = service != nullptr ? service->Get<ShakeService>() : nullptr;
            _awesome = service != nullptr ? service->Get<AwesomeService>() : nullptr;
        }
        const int pushed = Push(charge, aNode.Entity->Position());
        if (_shake != nullptr)
            _shake->Shake(charge.shakePreset.get());
        Kelmont::K::Verbose(
            "`" + aNode.Entity->GetName() + "` pushes " + std::to_string(pushed) + " bodies" +
                (charge.shakePreset ? " and shakes the camera with `" + charge.shakePreset->GetName() + "`" : std::string()),
            "ExplosiveImpulseSystem", aNode.Entity);
        charge.ActivateImpulse = false;
        charge.IsSpent = true;
        if (charge.animateFuseRadius)
            charge.ShowRadius(false); // a spent charge is no danger any more
        // By now the push is done, ActivateImpulse is off and IsSpent is on, while Immortal still
        // holds until the next line.
        charge.Exploded();
        aNode.Health->Immortal = false;
        if (_awesome != nullptr)
            _awesome->Explosion();
    });
}

// With radius 4, startDecay 0.25, minDistance 2 and pixelsPerUnit 10, a body at 0.5 is inside the
// core (0.125 < 0.25) and gets 2, while one at 2 gets max(2, 20 + 1) = 21. The divisor jumps at
// the edge of the core rather than blending.
float ExplosiveImpulseSystem::Divisor(const Explosive& aCharge, float aDistance) {
    if (aDistance / aCharge.radius < aCharge.startDecay)
        return aCharge.minDistance;
    return std::max(aCharge.minDistance, aDistance * static_cast<float>(aCharge.pixelsPerUnit) + aCharge.radius * aCharge.startDecay);
}

int ExplosiveImpulseSystem::Push(const Explosive& aCharge, const Platform::Vec3& aCenter) {
    const Platform::Vec2 p(aCenter.x, aCenter.y);
    // Only the first count entries belong to this query; the array is reused between pushes.
    const int count = Platform::Physics2D::OverlapCircle(p, aCharge.radius, aCharge.impulseMask, _hits);
    int pushed = 0;
    for (int i = 0; i < count; ++i) {
        Platform::SceneObject* object = Platform::Physics2D::ObjectOf(_hits[static_cast<size_t>(i)]);
        auto* bodyComponent = object != nullptr ? object->GetComponent<Platform::Body2DComponent>() : nullptr;
        Platform::Body2D* body = bodyComponent != nullptr ? bodyComponent->TryBody() : nullptr;
        if (body == nullptr)
            continue;
        const Platform::Vec3 at3 = object->GetTransform().Position();
        const Platform::Vec2 at(at3.x, at3.y);
        const float a = Kelmont::KelAngle::BetweenRad(p, at);
        const float d = Divisor(aCharge, Platform::Vec2::Distance(p, at));
        // Multiplying by mass cancels it out of the resulting speed: force 42 and d 21 add a speed
        // of 2 to light and heavy bodies alike.
        body->AddForceAtPosition(Platform::Vec2(std::cos(a), std::sin(a)) * (aCharge.force * body->Mass() / d), body->Position(),
                                 Platform::ForceMode2D::Impulse);
        ++pushed;
    }
    return pushed;
}

} // namespace Vexmire
