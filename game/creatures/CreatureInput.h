#pragma once
#include "platform/core/TypeInfo.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class Body2DComponent;
}

namespace Vexmire {

class CharacterSense;

/// A creature's movement data: the commands the planner actions write (move, jump, attack), the
/// stun a melee blow sets, the tuning the creature movement systems read, and the state those
/// systems keep between steps (damped velocity, fall height).
class CreatureInput : public Platform::SceneComponent {
public:
    float moveSpeed = 1.0f;
    float airSpeed = 1.0f;
    float movementSmoothing = 0.05f; // seconds
    float jumpForce = 6.0f;
    float fallMultiplier = 2.5f;
    float lowJumpMultiplier = 2.0f;
    float slopeMultiplier = 1.0f;
    float deathFallHeight = 5.0f;
    Platform::Vec2 mousePosition;
    bool isAttack = false;
    bool isJump = false;
    bool isPrimaryAttack = false;
    bool isReload = false;
    float jumpTime = 0.0f; // seconds a pending jump command stays valid
    bool isStunned = false;
    float stunnedTime = 0.0f;     // stun seconds left
    float moveHorizontal = 0.0f;  // -1..1
    float horizontalSpeed = 0.0f; // smoothed moveHorizontal
    bool lastGrounded = false;
    float aimHorizontal = 0.0f;
    float aimVertical = 0.0f;

    Platform::Body2DComponent* Body = nullptr;
    CharacterSense* Sense = nullptr;
    float AttackDelay = 0.0f;
    Platform::Vec3 velocity;       // state of the velocity damping
    float LastFallDistance = 0.0f; // height change of the last airborne frame
    float LastYPosition = 0.0f;    // y at the end of the last movement step
    float FallHeight = 0.0f;       // downward travel since leaving the ground (0 or negative)

    /// Below touches something (began or continues).
    [[nodiscard]] bool IsGrounded() const;
    /// Stuns for aSeconds (a melee blow).
    CreatureInput& Stun(float aSeconds) {
        isStunned = true;
        stunnedTime = aSeconds;
        return *this;
    }
    /// Clears the jump and move commands and the damped velocity.
    void Reset();

    void OnWake() override;

    static void Describe(Platform::TypeBuilder<CreatureInput>& aType);
};

} // namespace Vexmire
