#pragma once
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Vec3.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class Body2DComponent;
class InputPlayer;
} // namespace Platform

namespace Vexmire {

class CameraManager;
class CharacterSense;
class Game;

/// The hero's input and movement record: the designer's movement tuning, the commands the input
/// system writes from the devices each frame and the running values the movement system keeps
/// between physics steps. Other code only reads it, except the level's kill action, which sets
/// `ImmediatelyKill`.
class PlayerInput : public Platform::SceneComponent {
public:
    // Tuning.
    float moveSpeed = 1.0f;          // ground speed at full input, units per second
    float airSpeed = 1.0f;           // the same in the air
    float movementSmoothing = 0.05f; // smoothing time of the horizontal velocity, seconds
    float jumpForce = 6.0f;          // vertical velocity at take-off
    float fallMultiplier = 2.5f;     // gravity factor while falling
    float lowJumpMultiplier = 2.0f;  // gravity factor while rising with jump released ("hold_jump")
    float slopeMultiplier = 1.0f;    // gravity factor while sliding down along a wall
    float deathFallHeight = 5.0f;    // fall height that kills at landing
    float movementDeadzone = 0.3f;
    float aimingDeadzone = 0.3f;
    bool enableSelfDestroy = false;
    // Commands and running values.
    bool isJump = false;
    bool isPrimaryAttack = false;
    bool isReload = false;
    float jumpTime = 0.0f;
    float moveHorizontal = 0.0f;
    float moveVertical = 0.0f;
    float horizontalSpeed = 0.0f;
    float aimHorizontal = 0.0f;
    float aimVertical = 0.0f;
    Platform::Ref<Platform::Body2DComponent> Body;
    Platform::Ref<CharacterSense> Sense;
    Platform::InputPlayer* Raw = nullptr; // the input mapping's player 0
    float AttackDelay = 0.0f;
    Platform::Vec3 velocity;                // running velocity of the smoothing step
    CameraManager* cameraManager = nullptr; // injected
    Vexmire::Game* game = nullptr;          // injected
    bool ImmediatelyKill = false;
    float LastFallDistance = 0.0f;
    float LastYPosition = 0.0f;
    float FallHeight = 0.0f; // downward travel since the last ground contact (zero or negative)

    /// Ground contact by the sensor's `Below`, or lost less than 0.075 s of game time ago.
    /// Repeated calls in one step answer the same.
    [[nodiscard]] bool IsGrounded();
    /// `Below` stands on a moving platform.
    [[nodiscard]] bool IsTransport() const;
    /// Zeroes the move and aim sticks inside their dead zones (gamepad only).
    void ApplyDeadZones();
    /// The mouse's screen point on the world plane of the main camera.
    [[nodiscard]] Platform::Vec3 GetMouseWorldPosition();
    /// Whether the jump action is held now.
    [[nodiscard]] bool IsJumpHeld() const;
    /// Clears the commands and running values; keeps the tuning, `ImmediatelyKill` and the grace.
    void Reset();

    void OnWake() override;

    static void Describe(Platform::TypeBuilder<PlayerInput>& aType);

private:
    Platform::Vec3 _mouseHelper;
    bool _prevGroundedState = false;
    float _prevGroundedStateTime = 0.0f;
    float _resetGroundDelay = 0.075f;
};

} // namespace Vexmire
