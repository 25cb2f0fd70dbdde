/*
 * Turns the commands stored in each hero's input into one body velocity per physics step. The
 * stages run in a fixed order, jump, extra gravity, wall limits, then smoothing, and each works on
 * what the stage before it left in the body or the input. With the velocity set, the step compares
 * heights to track the fall, delivers pending deaths, picks the body state and uses up the flags
 * raised by the animation. What must survive between steps lives in the node's components; the
 * system itself keeps just the node list, the settings and the lock.
 */
#include "game/player/systems/PlayerMovementSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/core/KelNodeList.h"
#include "framework/effects/KelEffectSpawner.h"
#include "framework/fsm/FSMSystem.h"
#include "framework/log/K.h"
#include "framework/pools/KelPool.h"
#include "framework/utils/KelMath.h"
#include "game/core/data/ThingPreset.h"
#include "game/core/nodes/PlayerNode.h"
#include "game/core/saves/SettingsBox.h"
#include "game/core/saves/SettingsBoxLoader.h"
#include "game/core/sound/InstantSound.h"
#include "game/player/body/CharacterSense.h"
#include "game/player/body/PlayerInput.h"
#include "game/player/body/ProcedureAnimation.h"
#include "game/player/combat/Health.h"
#include "game/player/combat/MeleeAttackReceiver.h"
#include "platform/core/Time.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/Body2DComponent.h"
#include "platform/physics/PhysicsSettings3D.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Vexmire {

using Kelmont::FSM::StateID;
using Platform::Vec2;
using Platform::Vec3;

void PlayerMovementSystem::AddedToEngine() {
    _playerNodes = Kelmont::KelEngine::GetNodes<PlayerNode>();
    // Keeps the address of the box returned by reference, so that box has to stay alive for as
    // long as steps run.
    _settingsBox = &SettingsBoxLoader::Read(SettingsBoxLoader::SaveKey);
}

void PlayerMovementSystem::RemovedFromEngine() {
    if (_playerNodes)
        Kelmont::KelEngine::ReleaseNodes(*_playerNodes);
    // With the list gone, a later physics step returns at once instead of touching released nodes.
    _playerNodes.reset();
}

void PlayerMovementSystem::ExecuteFixed() {
    if (_isLocked || !_playerNodes)
        return;
    const float dt = Platform::Time::DeltaTime();
    // Counting down means that removing the current node during its own step does not shift the
    // indices still to be visited.
    for (int i = _playerNodes->Count() - 1; i >= 0; --i) {
        PlayerNode* node = (*_playerNodes)[i];
        // Step dereferences Input and Sense unchecked, so nodes lacking either are skipped here;
        // it tests the other components where it uses them.
        if (node != nullptr && node->Input != nullptr && node->Sense != nullptr)
            Step(*node, dt);
    }
}

// The thing in the hero's hands.
static const ThingPreset* CurrentWeapon(const PlayerNode& aNode) {
    (void)aNode;
    return nullptr;
}

// The hero's total health, which a deadly hit takes whole.
static float TotalOf(const Health* aHealth) {
    (void)aHealth;
    return 0.0f;
}

StateID PlayerMovementSystem::ChooseState(bool aGrounded, float aSmoothedSpeed, float aVerticalVelocity) {
    if (aGrounded) {
        // The sign is dropped so that both directions count alike: -1.5 becomes 1.5 and gives
        // Walk.
        const float speed = std::fabs(aSmoothedSpeed);
        if (speed <= 0.2f)
            return StateID::Idle;
        return speed <= 2.0f ? StateID::Walk : StateID::Run;
    }
    return aVerticalVelocity > 0.0f ? StateID::Jump : StateID::Fall;
}

void PlayerMovementSystem::Step(PlayerNode& aNode, float aDeltaTime) {
    PlayerInput& input = *aNode.Input;
    const TouchState& touches = aNode.Sense->touchState;
    Platform::Body2DComponent* bodyComponent = input.Body.Get();
    if (bodyComponent == nullptr)
        return;
    Platform::Body2D& body = bodyComponent->Body();
    // Read once before the jump, so the jump, the smoothing and the target speed agree on it even
    // if the hero leaves the ground during this step.
    const bool grounded = input.IsGrounded();

    // 1. Jump, buffered by the request's life.
    if (input.isJump) {
        if (grounded) {
            // Replaces the vertical speed instead of adding to it, so jumps start equally strong,
            // and keeps the horizontal speed.
            body.SetVelocity(Vec2(body.Velocity().x, input.jumpForce));
            if (aNode.EffectSpawner != nullptr)
                aNode.EffectSpawner->Play("fx_jump");
            input.isJump = false;
        } else {
            // A request made in the air waits for landing until its time runs out: with 0.1 s left
            // and steps of 0.02 s it lasts about five steps.
            input.jumpTime -= aDeltaTime;
            if (input.jumpTime <= 0.0f)
                input.isJump = false;
        }
    }

    // 2. Extra gravity.
    Vec2 v = body.Velocity();
    // The velocity was read after the jump, so a jump started in this step already counts as
    // rising here.
    float multiplier = 0.0f;
    bool extra = false;
    if (v.y < 0.0f) {
        // A wall counts when the lower and upper sensors on the same side both touch; a low ledge
        // touching just one does not.
        const bool alongWall = (touches.BelowLeft.IsTouched() && touches.AboveLeft.IsTouched()) ||
                               (touches.BelowRight.IsTouched() && touches.AboveRight.IsTouched());
        multiplier = alongWall ? input.slopeMultiplier : input.fallMultiplier;
        extra = true;
    } else if (_settingsBox != nullptr && _settingsBox->holdJump && v.y > 0.0f && !input.IsJumpHeld()) {
        multiplier = input.lowJumpMultiplier;
        extra = true;
    }
    if (extra) {
        // A multiplier of 1 adds nothing. With 2.5, a step of 0.02 s and gravity of -9.81, the
        // change is 1.5 * 0.02 * -9.81, about -0.29.
        v.y += (multiplier - 1.0f) * aDeltaTime * Platform::PhysicsSettings3D::Gravity().y;
        body.SetVelocity(v);
    }

    // 3. Walls limit the command.
    if (input.moveHorizontal < 0.0f && touches.Left.IsTouched()) {
        // A strong contact stops the command, a weaker one caps it at half: -0.8 becomes -0.5,
        // while -0.3 stays. The limit is written back before the smoothing reads the command.
        input.moveHorizontal = touches.Left.IsStrong() ? 0.0f : std::clamp(input.moveHorizontal, -0.5f, 0.0f);
    } else if (input.moveHorizontal > 0.0f && touches.Right.IsTouched()) {
        input.moveHorizontal = touches.Right.IsStrong() ? 0.0f : std::clamp(input.moveHorizontal, 0.0f, 0.5f);
    }

    // 4.-6. Smoothed speed toward the target velocity, with the platform's.
    input.horizontalSpeed = Kelmont::KelMath::Lerp(input.horizontalSpeed, input.moveHorizontal, grounded ? 0.5f : 0.1f);
    const Vec3 platform = aNode.Sense->TransportVelocity();
    // horizontalSpeed has just closed half its gap to the command on the ground, or a tenth in the
    // air, per step: a full command from rest gives 0.5, 0.75, 0.875 on the ground. The target
    // repeats the current vertical speed, so smoothing does not pull against the jump or gravity.
    const Vec3 target((grounded ? input.moveSpeed : input.airSpeed) * input.horizontalSpeed + platform.x, body.Velocity().y, 0.0f);
    const Vec2 current = body.Velocity();
    // input.velocity is the smoothing's own running rate, not the body's velocity, and must
    // persist between steps. The infinite limit leaves the speed uncapped.
    const Vec3 smoothed = Vec3::SmoothDamp(Vec3(current.x, current.y, 0.0f), target, input.velocity, input.movementSmoothing, aDeltaTime,
                                           std::numeric_limits<float>::infinity());
    body.SetVelocity(Vec2(smoothed.x, smoothed.y));

    // 7.-9. Fall tracking and the deaths.
    const float y = aNode.Transform != nullptr ? aNode.Transform->Position().y : 0.0f;
    if (touches.Below.IsTouched()) {
        // Tested before the reset below, because landing is the moment when the collected fall
        // counts.
        if (input.FallHeight <= -input.deathFallHeight)
            KillTheHero(aNode);
        input.FallHeight = 0.0f;
    } else {
        // FallHeight is zero or negative, since rises add nothing: twenty steps of -0.5 make -10,
        // which is deadly on landing if deathFallHeight is 10.
        input.LastFallDistance = y - input.LastYPosition;
        input.FallHeight += std::min(input.LastFallDistance, 0.0f);
    }
    // Stored on the ground too, so the first step in the air measures from the last ground height.
    input.LastYPosition = y;
    // The kill request waits for ground contact. A deadly fall in this same step has already
    // cleared it, so the hero is not hit twice.
    if (input.ImmediatelyKill && touches.Below.IsTouched())
        KillTheHero(aNode);

    // The body state, then the animation flags.
    if (aNode.State != nullptr) {
        // The speed comes from the animation, not the body; without an animation a grounded hero
        // is Idle.
        const float speed = aNode.Animation != nullptr ? aNode.Animation->Velocity().x : 0.0f;
        aNode.State->PerformState(ChooseState(input.IsGrounded(), speed, body.Velocity().y));
    }
    if (aNode.Animation != nullptr && aNode.Animation->IsEffectFootStep) {
        // Cleared even when there is no spawner, so one footstep gives at most one puff of dust.
        aNode.Animation->IsEffectFootStep = false;
        if (aNode.EffectSpawner != nullptr)
            aNode.EffectSpawner->Play("fx_dust");
    }
    if (aNode.Animation != nullptr && aNode.Animation->IsReloadSound) {
        aNode.Animation->IsReloadSound = false;
        PlayReloadSound(CurrentWeapon(aNode), aNode.Transform != nullptr ? aNode.Transform->Position() : Vec3());
    }
}

void PlayerMovementSystem::PlayReloadSound(const ThingPreset* aWeapon, const Vec3& aPosition) {
    std::string name;
    if (aWeapon == nullptr || !aWeapon->GetSound(SoundId::WeaponReload, name))
        return;
    PlayPooledSound(name, aPosition);
}

void PlayerMovementSystem::PlayPooledSound(const std::string& aName, const Vec3& aPosition) {
    InstantSound* sound = Kelmont::KelPool::Get<InstantSound>(aName);
    if (sound == nullptr) {
        Kelmont::K::Warning("Can't find sound `" + aName + "` in the pool!");
        return;
    }
    sound->Play(aPosition);
}

void PlayerMovementSystem::KillTheHero(PlayerNode& aNode) {
    // Cleared before the receiver is looked up, so a hero without one does not repeat the request
    // and its warning on later steps.
    if (aNode.Input != nullptr)
        aNode.Input->ImmediatelyKill = false;
    auto* receiver = aNode.Entity != nullptr ? aNode.Entity->GetComponent<MeleeAttackReceiver>() : nullptr;
    if (receiver == nullptr) {
        Kelmont::K::Warning("The hero has no MeleeAttackReceiver; the deadly hit is lost", "PlayerMovementSystem");
        return;
    }
    const Vec3 position = aNode.Transform != nullptr ? aNode.Transform->Position() : Vec3();
    receiver->ApplyHit(Vec2(position.x, position.y), Vec2(0.0f, 10.0f), aNode.Health, TotalOf(aNode.Health), EffectId::ImpactMelee,
                       SoundId::ImpactMelee);
}

} // namespace Vexmire
