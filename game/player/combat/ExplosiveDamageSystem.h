#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "framework/core/ISystem.h"
#include "framework/core/SystemPhases.h"

namespace Kelmont {
template <class T>
class KelNodeList;
}
namespace Platform {
class Collider2D;
}

namespace Vexmire {

class AchievementsService;
class ChallengesService;
class ExplosiveNode;

/// Burns fuses and blows charges up (Gameplay scenario, priority 60). A charge with `fuseOnAwake`
/// is fused as it joins the engine. Each frame a fused charge's fuse counts down (its health goes
/// to 0 when it runs out) and its radius indicator grows; a fused charge at 0 or below explodes:
/// every collider of `damageMask` in its radius is one hit — an unfused charge that fuses from
/// damage is fused (with its fuse particles turned towards the blast) and takes no damage, any
/// other health takes a fresh damage draw and the kill-by-explosion flag — creature kills are
/// counted for the statistics, and the explosion's sound, effect and haptic play. The push
/// follows 0.05 s later (`ExplosiveImpulseSystem`); until then the charge is kept in the engine
/// by `Health.Immortal`. At cleanup every charge leaves the engine.
class ExplosiveDamageSystem : public Kelmont::ISystem,
                              public Kelmont::IExecuteSystem,
                              public Kelmont::IInitializeSystem,
                              public Kelmont::ICleanupSystem {
public:
    static constexpr int kPriority = 60;          // in the Gameplay scenario
    static constexpr float kImpulseDelay = 0.05f; // seconds from the blast to the push
    static constexpr int kMaxHits = 64;           // colliders one blast reaches

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Initialize() override;
    void Cleanup() override;
    void Execute() override;

    /// Blows the charge of aNode up now; the number of creatures it killed.
    int Explode(ExplosiveNode& aNode);

private:
    std::shared_ptr<Kelmont::KelNodeList<ExplosiveNode>> _nodes; // the engine's live list
    uint64_t _addedId = 0;
    AchievementsService* _achievements = nullptr;
    ChallengesService* _challenges = nullptr;
    std::array<Platform::Collider2D*, kMaxHits> _hits{};
};

} // namespace Vexmire
