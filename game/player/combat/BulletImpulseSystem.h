#pragma once
#include <array>
#include <memory>

#include "framework/core/ISystem.h"
#include "framework/core/SystemPhases.h"
#include "platform/physics/PhysicsTypes.h"

namespace Kelmont {
template <class T>
class KelNodeList;
}

namespace Vexmire {

class BulletImpulse;
class BulletImpulseNode;
class Health;

/// Pushes killed bodies along the killing shot (Gameplay scenario, priority 66). For each armed
/// bullet impulse of a thing at 0 or below, the delay counts down; when it has run out, a ray of
/// 10 units from the shot's start along its direction (or, finding nothing, turned +5 and then -5
/// degrees) collects up to 3 bodies, each pushed at its hit point along the unturned shot with
/// `ImpulseForce` x its mass, unless it carries `ignoreTag`. Then the one-shot immortality is
/// lifted. The Explosion kind is not pushed here (its radial push is `PushRadial`).
class BulletImpulseSystem : public Kelmont::ISystem, public Kelmont::IExecuteSystem {
public:
    static constexpr int kPriority = 66;       // in the Gameplay scenario
    static constexpr float kRayLength = 10.0f; // of the push along the shot
    static constexpr float kRetryDegrees = 5.0f;
    static constexpr int kMaxHits = 3;

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

    /// The push along the shot; the number of bodies pushed.
    int PushAlongShot(const BulletImpulse& aImpulse);
    /// The radial push of the Explosion kind around the impact point (moved by `headshotOffset`
    /// on a headshot); the number of bodies pushed. Nothing in the frame step calls it.
    static int PushRadial(const BulletImpulse& aImpulse, const Health& aHealth);

private:
    std::shared_ptr<Kelmont::KelNodeList<BulletImpulseNode>> _nodes; // the engine's live list
    std::array<Platform::RaycastHit2D, kMaxHits> _hits{};
};

} // namespace Vexmire
