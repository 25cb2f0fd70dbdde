#pragma once
#include <memory>
#include <set>

#include "framework/core/ISystem.h"
#include "framework/core/SystemPhases.h"
#include "platform/core/TypeInfo.h"

namespace Kelmont {
template <class T>
class KelNodeList;
}

namespace Vexmire {

class AchievementsService;
class ChallengesService;
class Collectable;
class FlyingLabelsController;
class Magnet;
class MagnetNode;
class MagnetableNode;
class ThingsDB;
class TrackService;

/// Pulls pick-ups to magnets and collects them (Gameplay, priority 110). For each active magnet,
/// every started pick-up within its `magnetRadius` flies towards it, faster the nearer it is; every
/// `autoCollect` pick-up within `hitRadius` (started or not) goes into the magnet holder's
/// inventory with its sound, effect and haptic, a money label, and the money statistics.
class MagnetSystem : public Kelmont::ISystem,
                     public Kelmont::IInitializeSystem,
                     public Kelmont::IExecuteSystem,
                     public Kelmont::ICleanupSystem {
public:
    static constexpr int kPriority = 110; // in the Gameplay scenario

    std::shared_ptr<Vexmire::ThingsDB> ThingsDB; // injected

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    /// Looks up the flying labels and the track, challenges and achievements services.
    void Initialize() override;
    void Execute() override;
    /// Every pick-up leaves.
    void Cleanup() override;

    static void Describe(Platform::TypeBuilder<MagnetSystem>& aType);

private:
    void Pull(const Magnet& aMagnet, MagnetableNode& aNode, float aDeltaTime);
    void Collect(MagnetNode& aMagnet, MagnetableNode& aNode, float aDeltaTime);
    /// False, with one warning per pick-up, when its thing is not in the things database.
    bool PickupIntoInventory(MagnetNode& aMagnet, Collectable& aCollectable);
    static void Leave(MagnetableNode& aNode);

    std::shared_ptr<Kelmont::KelNodeList<MagnetNode>> _magnets;
    std::shared_ptr<Kelmont::KelNodeList<MagnetableNode>> _magnetables;
    FlyingLabelsController* _labels = nullptr;
    TrackService* _track = nullptr;
    ChallengesService* _challenges = nullptr;
    AchievementsService* _achievements = nullptr;
    std::set<const Collectable*> _unknown; // pick-ups already reported as missing from the database
};

} // namespace Vexmire
