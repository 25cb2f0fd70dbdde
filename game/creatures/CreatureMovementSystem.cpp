/*
 * Walks the creature nodes each frame and runs one step for each creature that is awake. A step
 * passes the commands, contacts and body velocity through Move, writes the result back to the
 * body, applies a deadly landing, picks the posture, and then handles footstep dust and the AI
 * agent. The agent comes last, so commands it writes to the input take effect in the next frame's
 * Move. Move touches no engine object: it works on its arguments and keeps its state between steps
 * in the CreatureInput.
 */
#include "game/creatures/CreatureMovementSystem.h"

#include "platform/core/Random.h"
#include <algorithm>
#include <limits>

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/core/KelNodeList.h"
#include "framework/log/K.h"
#include "framework/utils/KelMath.h"
#include "game/core/nodes/CreatureNode.h"
#include "game/player/body/TouchState.h"
#include "game/player/combat/MeleeAttackReceiver.h"
#include "game/player/systems/PlayerMovementSystem.h"
#include "platform/core/Time.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/Body2DComponent.h"
#include "platform/physics/PhysicsSettings3D.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

Platform::Random* CreatureMovementSystem::RandomStream() const { return &Platform::Random::Stream(kRandomStream); }

using Kelmont::FSM::StateID;
using Platform::Vec2;
using Platform::Vec3;

void CreatureMovementSystem::AddedToEngine() { _creatureNodes = Kelmont::KelEngine::GetNodes<CreatureNode>(); }

// The node list is released to the engine before the pointer is dropped; Execute then returns
// early until the system is added again.
void CreatureMovementSystem::RemovedFromEngine() {
    if (_creatureNodes)
        Kelmont::KelEngine::ReleaseNodes(*_creatureNodes);
    _creatureNodes.reset();
}

void CreatureMovementSystem::Execute() {
    if (!_creatureNodes)
        return;
    const float dt = Platform::Time::DeltaTime();
    const float timeScale = Platform::Time::TimeScale();
    _creatureNodes->Walk([this, dt, timeScale](CreatureNode& aNode) {
        // Far from the camera the stage cache puts a creature to sleep: no motion, no thinking.
        if (aNode.Cacheable == nullptr || !aNode.Cacheable->IsActive())
            return;
        Step(aNode, dt, timeScale);
    });
}

// The order of the stages matters: the jump sets the vertical speed that the gravity stage then
// changes, the wall stop comes before the command is smoothed, and the damping gets the finished
// vertical speed as its target.
CreatureMovementSystem::Motion CreatureMovementSystem::Move(CreatureInput& aInput, const TouchState& aTouches, Vec2 aVelocity, float aY,
                                                            float aTransportX, float aDeltaTime, float aGravityY) {
    Motion motion;
    motion.velocity = aVelocity;
    // 1. A stun leaves the body to physics.
    if (aInput.isStunned) {
        aInput.stunnedTime -= aDeltaTime;
        // The step in which the stun runs out still leaves the body to physics; commands work
        // again from the next one.
        if (aInput.stunnedTime <= 0.0f)
            aInput.isStunned = false;
        // This return skips the fall tracking, so LastYPosition keeps its value from before the
        // stun. If the creature is airborne in the next full step, the net drop over the whole
        // stun is counted at once.
        return motion;
    }
    motion.moved = true;
    const bool grounded = aTouches.Below.IsTouched();
    Vec2& v = motion.velocity;
    // 2. A jump command waits its life for the ground.
    if (aInput.isJump) {
        if (grounded) {
            // The vertical speed is replaced, not added to, so a jump has the same start speed
            // whatever the body was doing.
            v.y = aInput.jumpForce;
            aInput.isJump = false;
        } else {
            // An early command is kept while jumpTime lasts: with 0.1 seconds left and steps of
            // 0.02, it still fires if the ground is touched within the next few steps.
            aInput.jumpTime -= aDeltaTime;
            if (aInput.jumpTime <= 0.0f)
                aInput.isJump = false;
        }
    }
    // 3. Heavier falls, lighter along a wall, and short hops without a jump command.
    if (v.y < 0.0f) {
        const bool alongWall = (aTouches.BelowLeft.IsTouched() && aTouches.AboveLeft.IsTouched()) ||
                               (aTouches.BelowRight.IsTouched() && aTouches.AboveRight.IsTouched());
        // This comes on top of the gravity physics applies, hence the minus one. With a multiplier
        // of 2.5, gravity -10 and a step of 0.02 the extra is -0.3; a multiplier of 1 adds
        // nothing.
        v.y += ((alongWall ? aInput.slopeMultiplier : aInput.fallMultiplier) - 1.0f) * aDeltaTime * aGravityY;
    } else if (v.y > 0.0f && !aInput.isJump) {
        // The ground jump above has already cleared its command, so this applies from the take-off
        // step on: at gravity -10 and a step of 0.02, a jump force of 6 leaves as 5.8.
        v.y += (aInput.lowJumpMultiplier - 1.0f) * aDeltaTime * aGravityY;
    }
    // 4. Walls stop the command.
    if (aInput.moveHorizontal < 0.0f && aTouches.Left.IsTouched())
        aInput.moveHorizontal = 0.0f;
    else if (aInput.moveHorizontal > 0.0f && aTouches.Right.IsTouched())
        aInput.moveHorizontal = 0.0f;
    // 5. and 6. The smoothed speed, then the velocity damped toward it.
    aInput.horizontalSpeed = Kelmont::KelMath::Lerp(aInput.horizontalSpeed, aInput.moveHorizontal, grounded ? 0.5f : 0.1f);
    // The target's y equals the current y, so the damping has a distance to close in x alone. The
    // platform's speed is added after the scaling, so a creature without a command is carried
    // along.
    const Vec3 target((grounded ? aInput.moveSpeed : aInput.airSpeed) * aInput.horizontalSpeed + aTransportX, v.y, 0.0f);
    const Vec3 smoothed = Vec3::SmoothDamp(Vec3(v.x, v.y, 0.0f), target, aInput.velocity, aInput.movementSmoothing, aDeltaTime,
                                           std::numeric_limits<float>::infinity());
    v = Vec2(smoothed.x, smoothed.y);
    // 7. The height fallen since leaving the ground; a landing from too high kills.
    if (aTouches.Below.IsTouched()) {
        // FallHeight is zero or negative, so a limit of 5 is met at -5 or lower. The test has to
        // come before the reset below.
        motion.deadlyFall = aInput.FallHeight <= -aInput.deathFallHeight;
        aInput.FallHeight = 0.0f;
    } else {
        aInput.LastFallDistance = aY - aInput.LastYPosition;
        // Rises are dropped, so a fall counts from the top of a jump: height changes of +0.3, -0.2
        // and -0.4 give -0.6.
        aInput.FallHeight += std::min(aInput.LastFallDistance, 0.0f);
    }
    // Written on the ground too, so the first airborne step measures from the last standing
    // height.
    aInput.LastYPosition = aY;
    return motion;
}

StateID CreatureMovementSystem::ChooseState(bool aAttack, bool aGrounded, float aSmoothedSpeed, float aVerticalVelocity) {
    // Without the attack command the hero's postures: the same thresholds.
    return aAttack ? StateID::Attack : PlayerMovementSystem::ChooseState(aGrounded, aSmoothedSpeed, aVerticalVelocity);
}

// The fall kills through the melee receiver, with the creature's total health as the damage; a
// creature without a receiver is left as it is. The blow has the creature's own position as its
// point and pushes straight down.
void CreatureMovementSystem::KillByFall(CreatureNode& aNode) {
    if (aNode.Entity == nullptr)
        return;
    auto* receiver = aNode.Entity->GetComponent<MeleeAttackReceiver>();
    if (receiver == nullptr)
        return;
    const Vec3 position = aNode.Entity->Position();
    const float total = aNode.Health != nullptr ? aNode.Health->Total() : 0.0f;
    Kelmont::K::Log("`" + aNode.Entity->GetName() + "` lands from a deadly height.", "CreatureMovementSystem");
    receiver->ApplyHit(Vec2(position.x, position.y), Vec2(0.0f, -20.0f), aNode.Health, total, EffectId::ImpactMelee, SoundId::ImpactMelee);
}

// The node must have its Input, Sense and Animation, which are used untested; the other parts may
// be missing. Without a body or an entity the movement and posture are skipped, but dust and the
// AI agent still run.
void CreatureMovementSystem::Step(CreatureNode& aNode, float aDeltaTime, float aTimeScale) {
    CreatureInput& input = *aNode.Input;
    const TouchState& touches = aNode.Sense->touchState;
    Platform::Body2DComponent* bodyComponent = input.Body;
    if (bodyComponent != nullptr && aNode.Entity != nullptr) {
        Platform::Body2D& body = bodyComponent->Body();
        // 1. Movement.
        const Motion motion = Move(input, touches, body.Velocity(), aNode.Entity->Position().y, aNode.Sense->TransportVelocity().x,
                                   aDeltaTime, Platform::PhysicsSettings3D::Gravity().y);
        // A stunned creature's velocity is not written back, so the push of a blow is not
        // overwritten.
        if (motion.moved)
            body.SetVelocity(motion.velocity);
        if (motion.deadlyFall)
            KillByFall(aNode);
        // 2. The posture; the machine ignores a request for the state it is in.
        if (aNode.State != nullptr)
            aNode.State->PerformState(
                ChooseState(input.isAttack, touches.Below.IsTouched(), aNode.Animation->Velocity().x, body.Velocity().y));
    }
    // 3. Footstep dust.
    if (aNode.Animation->IsEffectFootStep) {
        // Cleared before the spawner is tested, so each raised flag gives at most one puff and
        // none stays pending on a creature without a spawner.
        aNode.Animation->IsEffectFootStep = false;
        if (aNode.EffectSpawner != nullptr)
            aNode.EffectSpawner->Play("fx_dust");
    }
    // 4. The mind.
    if (aNode.AiAgent != nullptr)
        aNode.AiAgent->Execute(aDeltaTime, aTimeScale);
}

} // namespace Vexmire
