#pragma once
#include <array>
#include <memory>
#include <vector>

#include "framework/core/ISystem.h"
#include "framework/core/SystemPhases.h"
#include "framework/utils/KelSorter.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"
#include "platform/physics/PhysicsTypes.h"

namespace Kelmont {
template <class T>
class KelNodeList;
}

namespace Vexmire {

class AimTarget;
class Bullet;
class ChallengesService;
class CursorController;
class IngameController;
class InputService;
class PlayerNode;
class ShakeService;
class ThingPreset;

/// Turns the player's devices into the hero's actions once per frame (Player scenario, priority 0,
/// only in Gameplay): the move command, aiming by mouse, stick or automatic aim, the jump request,
/// reloads, gun fire with misfires on an empty magazine, melee and hand blows, the self-destruct
/// gesture, the weapon's case and magazine effects, and the cursor over the HUD.
class PlayerInputSystem : public Kelmont::ISystem, public Kelmont::IExecuteSystem, public Kelmont::IResetSystem {
public:
    static constexpr int kPriority = 0; // in the Player scenario

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;
    /// Clears every hero's commands.
    void Reset() override;

    /// While locked the frame phase does nothing (the console's visibility).
    void ToggleConsoleHandler(bool aVisible) { _isLocked = aVisible; }

    /// Whether the gesture of this frame asks the hero to blow itself up (only with
    /// `enableSelfDestroy`): the elimination key, both weapon keys together, or six touches.
    [[nodiscard]] bool WantsSelfDestruct(const PlayerNode& aNode) const;
    /// Takes the gun's `bulletsPerShot` bullets of its template from the pools at aPosition and
    /// launches them: along the throw arc for a curve sight, else at aAngle (radians) plus the
    /// spread. Returns the bullets that flew (none without a pool).
    static std::vector<Bullet*> LaunchBullets(PlayerNode& aNode, const ThingPreset& aThing, Platform::Vec3 aPosition, float aAngle);

private:
    void ChooseTarget(PlayerNode& aNode);
    void EjectCase(PlayerNode& aNode);
    void ReadDevices(PlayerNode& aNode);
    void MouseAiming(PlayerNode& aNode);
    bool StickAiming(PlayerNode& aNode);
    void AutoAiming(PlayerNode& aNode);
    void CustomAiming(PlayerNode& aNode, Platform::Vec2 aPoint, bool aAimAtTarget);
    void HookTest(PlayerNode& aNode);
    void SelfDestruct(PlayerNode& aNode);
    bool UpdateReload(PlayerNode& aNode);
    void ReloadWeapon(PlayerNode& aNode);
    void UpdateAttack(PlayerNode& aNode);
    void FireAttack(PlayerNode& aNode, const ThingPreset& aThing);
    void BeginMeleeAttack(PlayerNode& aNode, const ThingPreset& aThing);
    void BeginHandAttack(PlayerNode& aNode);
    void UpdateCursorOverHud(PlayerNode& aNode);
    void ShowMagazine(PlayerNode& aNode);
    void LookUpServices();

    std::shared_ptr<Kelmont::KelNodeList<PlayerNode>> _playerNodes;
    IngameController* _ingameController = nullptr;
    CursorController* _cursorController = nullptr;
    ChallengesService* _challengesService = nullptr;
    ShakeService* _shakeService = nullptr;
    InputService* _inputService = nullptr;
    bool _hasServices = false;
    bool _isLocked = false;
    bool _prevAnyOver = true;
    Kelmont::KelSorter<AimTarget*> _visibleTargets;
    std::array<Platform::RaycastHit2D, 1> _raycastHits{};
};

} // namespace Vexmire
