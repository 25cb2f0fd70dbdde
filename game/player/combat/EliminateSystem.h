#pragma once
#include <cstdint>
#include <memory>

#include "framework/core/ISystem.h"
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
class ChallengesService;
class GameModeService;
class GameStateService;
class Health;
class HealthNode;
class TrackService;

/// Where every dead thing leaves the level (Gameplay scenario, priority 40, after the damage, the
/// pushes and the ragdoll spawn). A thing whose health is 0 or below, neither `isImmortal` nor
/// kept by a pending push (`Immortal`), plays its kill effect, sound (`Headshot` for a headshot)
/// and haptic, breaks the rope it is a segment of, drops its loot through a pooled "dropper",
/// reports its statistics and leaves: a pooled thing goes back to its pool, another leaves the
/// engine with its subtree and is switched off. The hero's death hides the HUD, brings the bars in
/// and opens the game mode's revive screen (after a pause has ended), and throws the look of his
/// weapon into the scene as scenery.
class EliminateSystem : public Kelmont::ISystem, public Kelmont::IExecuteSystem, public Kelmont::IInitializeSystem {
public:
    static constexpr int kPriority = 40;                        // in the Gameplay scenario
    static constexpr const char* kRandomStream = "Elimination"; // its draws (kill sounds, effects) come from here
    static constexpr float kReviveScreenDelay = 0.25f;          // seconds from the bars to the revive screen
    static constexpr float kBarsSize = 0.4f;
    static constexpr float kBarsDuration = 0.75f;
    static constexpr float kWeaponDropAngle = 90.0f;

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    [[nodiscard]] Platform::Random* RandomStream() const override;
    /// Looks up the achievements, track, challenges, game state and game mode services.
    void Initialize() override;
    void Execute() override;

    /// The hash of the pool "dropper", by which loot droppers are taken.
    static int32_t DropperPoolHash();
    /// The hero died: in Pause waits for Gameplay first (the wait ends with the level); then the HUD
    /// hides, the cursor becomes the hand, the bars come in and 0.25 s later the game mode's revive
    /// screen gets the hero.
    void ShowReviveScreen(Platform::SceneObject& aHero);

private:
    void Eliminate(Health& aHealth);
    void DropLoot(Health& aHealth);
    void Report(Health& aHealth);
    void OpenReviveScreen(Platform::SceneObject& aHero);
    static void Remove(Health& aHealth);

    std::shared_ptr<Kelmont::KelNodeList<HealthNode>> _healths;
    AchievementsService* _achievements = nullptr;
    TrackService* _track = nullptr;
    ChallengesService* _challenges = nullptr;
    GameModeService* _gameMode = nullptr;
    GameStateService* _gameState = nullptr;
};

} // namespace Vexmire
