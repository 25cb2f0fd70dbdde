/*
 * Holds the small runtime part of a creature's movement data: the component lookups at wake, the
 * ground test and the clearing of commands. The tuning and command fields are described as
 * serialized, while the movement system works on the same object each step and keeps its damping
 * and fall state there.
 */
#include "game/creatures/CreatureInput.h"

#include "game/player/body/CharacterSense.h"
#include "platform/physics/Body2DComponent.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

// A creature without a sense counts as airborne.
bool CreatureInput::IsGrounded() const { return Sense != nullptr && Sense->touchState.Below.IsTouched(); }

// The damped velocity is cleared with the commands because the next damping step would otherwise
// start from the old rate of change. The stun, the attack flags, horizontalSpeed and the fall
// tracking keep their values.
void CreatureInput::Reset() {
    isJump = false;
    moveHorizontal = 0.0f;
    velocity = {};
}

// Either pointer may stay null when the object lacks the component, so users of Body and Sense
// have to test them.
void CreatureInput::OnWake() {
    Body = GetComponent<Platform::Body2DComponent>();
    Sense = GetComponent<CharacterSense>();
}

// Body, Sense, AttackDelay, the damping velocity and the three fall-tracking values are left out:
// they are runtime state and are not serialized.
void CreatureInput::Describe(Platform::TypeBuilder<CreatureInput>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("moveSpeed", &CreatureInput::moveSpeed).Serialized();
    aType.Field("airSpeed", &CreatureInput::airSpeed).Serialized();
    aType.Field("movementSmoothing", &CreatureInput::movementSmoothing).Serialized();
    aType.Field("jumpForce", &CreatureInput::jumpForce).Serialized();
    aType.Field("fallMultiplier", &CreatureInput::fallMultiplier).Serialized();
    aType.Field("lowJumpMultiplier", &CreatureInput::lowJumpMultiplier).Serialized();
    aType.Field("slopeMultiplier", &CreatureInput::slopeMultiplier).Serialized();
    aType.Field("deathFallHeight", &CreatureInput::deathFallHeight).Serialized();
    aType.Field("mousePosition", &CreatureInput::mousePosition).Serialized();
    aType.Field("isAttack", &CreatureInput::isAttack).Serialized();
    aType.Field("isJump", &CreatureInput::isJump).Serialized();
    aType.Field("isPrimaryAttack", &CreatureInput::isPrimaryAttack).Serialized();
    aType.Field("isReload", &CreatureInput::isReload).Serialized();
    aType.Field("jumpTime", &CreatureInput::jumpTime).Serialized();
    aType.Field("isStunned", &CreatureInput::isStunned).Serialized();
    aType.Field("stunnedTime", &CreatureInput::stunnedTime).Serialized();
    aType.Field("moveHorizontal", &CreatureInput::moveHorizontal).Serialized();
    aType.Field("horizontalSpeed", &CreatureInput::horizontalSpeed).Serialized();
    aType.Field("lastGrounded", &CreatureInput::lastGrounded).Serialized();
    aType.Field("aimHorizontal", &CreatureInput::aimHorizontal).Serialized();
    aType.Field("aimVertical", &CreatureInput::aimVertical).Serialized();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::CreatureInput)
