#pragma once
#include <memory>
#include <string>

#include "framework/core/ISystem.h"
#include "framework/core/SystemPhases.h"
#include "framework/fsm/StateID.h"
#include "platform/core/Vec3.h"

namespace Kelmont {
template <class T>
class KelNodeList;
}

namespace Vexmire {

class PlayerNode;
class SettingsBox;
class ThingPreset;

/// Moves the hero's body from the commands in `PlayerInput`, every physics step (Player scenario,
/// priority 0, so it also runs outside Gameplay): a buffered jump with the grounded grace, extra
/// gravity for the fall (along a wall: `slopeMultiplier`), a lower jump on an early release with
/// "hold_jump", limits against walls, speed smoothing, a moving platform's velocity, and death
/// after a deadly fall or at the level's kill action. Then it picks the body state and turns the
/// "foot_step" and "sound_reload" flags into dust and the reload sound.
class PlayerMovementSystem : public Kelmont::ISystem, public Kelmont::IExecuteSystem, public Kelmont::IExecuteFixedSystem {
public:
    static constexpr int kPriority = 0; // in the Player scenario

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override {}
    void ExecuteFixed() override;

    /// While locked the physics step does nothing (the console's visibility).
    void ToggleConsoleHandler(bool aVisible) { _isLocked = aVisible; }

    /// The body state for one step: on the ground by the smoothed speed (up to 0.2 Idle, up to 2
    /// Walk, else Run), in the air by the vertical velocity (rising Jump, else Fall).
    [[nodiscard]] static Kelmont::FSM::StateID ChooseState(bool aGrounded, float aSmoothedSpeed, float aVerticalVelocity);
    /// Hands the hero a deadly hit of its own total health (impulse (0, 10), `ImpactMelee`) through
    /// its `MeleeAttackReceiver`; clears `ImmediatelyKill`.
    static void KillTheHero(PlayerNode& aNode);
    /// The reload sound of the weapon in the hands (`WeaponReload`), when it has one.
    static void PlayReloadSound(const ThingPreset* aWeapon, const Platform::Vec3& aPosition);
    /// Takes a one-shot sound named aName from the pools and plays it at aPosition; warns when the
    /// pools have none.
    static void PlayPooledSound(const std::string& aName, const Platform::Vec3& aPosition);

private:
    void Step(PlayerNode& aNode, float aDeltaTime);

    std::shared_ptr<Kelmont::KelNodeList<PlayerNode>> _playerNodes;
    SettingsBox* _settingsBox = nullptr;
    bool _isLocked = false;
};

} // namespace Vexmire
