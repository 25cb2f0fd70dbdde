#pragma once
#include <memory>

#include "framework/core/ISystem.h"
#include "framework/core/SystemPhases.h"

namespace Kelmont {
template <class T>
class KelNodeList;
}

namespace Vexmire {

class Bullet;
class BulletNode;
class PlayerNode;

/// Turns the hits bullets recorded into consequences (Gameplay scenario, priority 80). Each frame
/// it ages every bullet; a grenade whose life ran out or that touched its mask has its fuse cut to
/// 0; a shot that hit lowers its target's health (to 0 on a headshot or on a charge that explodes
/// from bullets, which is fused as well), hands a `BulletImpulse` the shot, arms its push 0.05 s
/// ahead and keeps a killed target in the engine until then (`Health.Immortal`), turns a hit
/// creature to the hero, plays the target's impact sound and effect (a ground-hit effect without
/// an effect table) and retires the bullet. Retired bullets go back to their pools when their
/// afterglow has run out. Damage is not clamped.
class BulletDamageSystem : public Kelmont::ISystem, public Kelmont::IExecuteSystem {
public:
    static constexpr int kPriority = 80;          // in the Gameplay scenario
    static constexpr float kImpulseDelay = 0.05f; // seconds from a kill to its push
    static constexpr const char* kGroundHitEffect = "fx_ground_hit_01";

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

private:
    void GrenadeStep(Bullet& aBullet);
    void ShotStep(Bullet& aBullet);

    std::shared_ptr<Kelmont::KelNodeList<BulletNode>> _bullets; // the engine's live lists
    std::shared_ptr<Kelmont::KelNodeList<PlayerNode>> _players;
};

} // namespace Vexmire
