#pragma once
#include <array>
#include <memory>

#include "framework/core/ISystem.h"
#include "framework/core/SystemPhases.h"
#include "platform/core/Vec3.h"

namespace Kelmont {
template <class T>
class KelNodeList;
}
namespace Platform {
class Collider2D;
}

namespace Vexmire {

class AwesomeService;
class Explosive;
class ExplosiveNode;
class ShakeService;

/// Pushes bodies away from explosions (Gameplay scenario, priority 65). 0.05 s after a charge
/// exploded, every body with a collider of `impulseMask` in its radius gets an impulse away from
/// it of `force` x mass / d (d = `minDistance` inside `startDecay` of the radius, else
/// max(`minDistance`, r x `pixelsPerUnit` + `radius` x `startDecay`)): a strong core, a weak rim.
/// Then the camera shakes, `EventExploded` is raised, the one-shot immortality is lifted and the
/// explosion is counted for the hero's cheers. The charge is spent: its push flag is cleared, so
/// a charge that stays in the engine (an immortal one) is not pushed, shaken and raised again.
class ExplosiveImpulseSystem : public Kelmont::ISystem, public Kelmont::IExecuteSystem {
public:
    static constexpr int kPriority = 65; // in the Gameplay scenario
    static constexpr int kMaxHits = 64;  // colliders one push reaches

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

    /// The push of aCharge around its entity; the number of bodies pushed.
    int Push(const Explosive& aCharge, const Platform::Vec3& aCenter);
    /// The push divisor for a body at aDistance from the centre.
    [[nodiscard]] static float Divisor(const Explosive& aCharge, float aDistance);

private:
    std::shared_ptr<Kelmont::KelNodeList<ExplosiveNode>> _nodes; // the engine's live list
    ShakeService* _shake = nullptr;
    AwesomeService* _awesome = nullptr;
    bool _servicesLooked = false;
    std::array<Platform::Collider2D*, kMaxHits> _hits{};
};

} // namespace Vexmire
