#pragma once
#include <array>
#include <memory>

#include "framework/core/ISystem.h"
#include "framework/core/KelEvent.h"
#include "framework/core/SystemPhases.h"

namespace Kelmont {
template <class T>
class KelNodeList;
}
namespace Platform {
class SceneObject;
}

namespace Vexmire {

class AchievementsService;
class PlayerRagdollNode;
class ReviveOrb;
class ReviveOrbNode;
class SpawnNode;
class TrackService;

/// Flies the revive orbs (Gameplay scenario, priority 130): each physics step an active orb
/// steers towards its path point (speed at most `maxSpeed`, a change of at most `maxSteer` a
/// step), each frame it moves and, within `arriveDistance`, takes the next point. At the path's
/// end it stops, and the next frame the hero stands again there: full health, body, laser and
/// charge back, the dead body left to clear away, respawned at the orb's spawn point, maybe a
/// supply chest by the ammunition held, the bars out and the HUD back 0.5 s later.
class ReviveOrbSystem : public Kelmont::ISystem, public Kelmont::IExecuteSystem, public Kelmont::IExecuteFixedSystem {
public:
    static constexpr int kPriority = 130;    // in the Gameplay scenario
    static constexpr float kHudDelay = 0.5f; // seconds from the revival to the HUD
    static constexpr float kBarsSize = 0.4f;
    static constexpr float kBarsDuration = 0.25f;

    /// A row of the supply chest table: the chance for an ammunition count up to `quantity`.
    struct ProbabilityItem {
        int quantity = 0;
        float probability = 0.0f;
    };
    static constexpr std::array<ProbabilityItem, 5> probabilityOfAmmoDrop = {ProbabilityItem{30, 1.0f}, ProbabilityItem{50, 0.75f},
                                                                             ProbabilityItem{75, 0.5f}, ProbabilityItem{100, 0.25f},
                                                                             ProbabilityItem{120, 0.0f}};

    using HeroRevivedDelegate = Kelmont::KelEvent<>;
    HeroRevivedDelegate EventHeroRevived;

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    [[nodiscard]] Platform::Random* RandomStream() const override;
    void Execute() override;
    void ExecuteFixed() override;

    /// Revives the hero at once through every flying orb, which then rests.
    void ReviveHeroForce();
    /// The chance of the first row whose quantity is at least aAmmunition; 0 past the table.
    [[nodiscard]] static float GetSupplyChestProbability(int aAmmunition);
    /// Sends a resting orb of the level from aHero's body to the first respawn offset of the active
    /// spawn point (a path of two points). False, with a warning, without an orb or an active point.
    static bool SendFreeOrb(Platform::SceneObject& aHero);

private:
    void ReviveHero(ReviveOrb& aOrb);
    void Rest(ReviveOrb& aOrb);

    std::shared_ptr<Kelmont::KelNodeList<ReviveOrbNode>> _orbs;
    std::shared_ptr<Kelmont::KelNodeList<PlayerRagdollNode>> _ragdolls;
    AchievementsService* _achievements = nullptr;
    TrackService* _track = nullptr;
    bool _servicesLooked = false;
};

} // namespace Vexmire
