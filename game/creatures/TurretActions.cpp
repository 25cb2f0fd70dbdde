/*
 * Gives a turret its behaviours: standing idle, moving, scouting, firing and reloading. Each looks
 * up its components in Create, prepares in Enter, works in Execute or OnStep and, where it ends
 * here, calls Finish. They act through shared components: CreatureInput carries movement and the
 * attack flag, and CreatureAnimation holds the Magazine that firing empties and reloading refills.
 * The TurretAim helpers turn the aim alongside, each action passing its own delay.
 */
#include "game/creatures/TurretActions.h"

#include "framework/core/KelEntity.h"
#include "framework/log/K.h"
#include "framework/utils/KelRandom.h"
#include "game/core/data/StaticWeapon.h"
#include "game/core/sound/SoundPreset.h"
#include "game/creatures/CreatureAimControl.h"
#include "game/creatures/CreatureAnimation.h"
#include "game/creatures/CreatureInput.h"
#include "game/creatures/CreatureScenario.h"
#include "game/creatures/CreatureVision.h"
#include "game/creatures/TurretAimLight.h"
#include "game/player/body/CharacterSense.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

namespace {

constexpr int kAttackTrack = 1;

// Seconds between two idle looks, drawn anew each time so that the turret does not turn at a fixed
// beat.
float DrawAimDelay() { return Kelmont::KelRandom::Range(0.5f, 1.0f); }

// TurretActionMove leaves its last direction in moveHorizontal when it finishes, so the standing
// actions write zero on each step.
void Stand(const Platform::Ref<CreatureInput>& aInput) {
    if (CreatureInput* input = aInput.Get())
        input->moveHorizontal = 0.0f;
}

} // namespace

namespace TurretAim {

// aAimDelay belongs to the caller and is counted down across calls. With 0.05 s left, a step of
// 0.1 s moves the aim to the next idle point and draws a new delay; the overshoot is not carried
// over. Without an aim control the delay is redrawn all the same.
void IdleStep(CreatureAimControl* aAimControl, float& aAimDelay, float aTimeStep) {
    aAimDelay -= aTimeStep;
    if (aAimDelay > 0.0f)
        return;
    if (aAimControl != nullptr)
        aAimControl->SeeOnNextIdlePoint(0.0f);
    aAimDelay = DrawAimDelay();
}

void TargetOrIdleStep(const CreatureVision* aVision, CreatureAimControl* aAimControl, float& aAimDelay, float aTimeStep) {
    // Only an alert vision whose entity still exists gives a target. While there is one, aAimDelay
    // stands still, and the idle looks resume from the same value once it is lost.
    Kelmont::KelEntity* target = aVision != nullptr && aVision->IsAlert ? aVision->AlertEntity.Get() : nullptr;
    if (target == nullptr) {
        IdleStep(aAimControl, aAimDelay, aTimeStep);
        return;
    }
    if (aAimControl != nullptr)
        aAimControl->SetAimOn(target->Position(), true);
}

} // namespace TurretAim

// --- Idle -------------------------------------------------------------------------------------

void TurretActionIdle::Create(Platform::SceneObject& aOwner) {
    _input = aOwner.GetComponent<CreatureInput>();
    _aimControl = aOwner.GetComponent<CreatureAimControl>();
}

void TurretActionIdle::Enter() {
    // Gives a stay between 2 and 5 seconds; a draw of 0.5 makes it 3.5.
    _delay = 2.0f + 3.0f * Kelmont::KelRandom::Range(0.0f, 1.0f);
    // The aim delay is not redrawn here but carries over from the last visit, shortened by 0.1 s.
    TurretAim::IdleStep(_aimControl.Get(), _aimDelay, 0.1f);
}

void TurretActionIdle::Execute(float aDeltaTime, float aTimeScale) {
    (void)aTimeScale;
    Stand(_input);
    _delay -= aDeltaTime;
    // Finish does not leave the method, so the aim still gets its step in the last frame.
    if (_delay < 0.0f)
        Finish();
    TurretAim::IdleStep(_aimControl.Get(), _aimDelay, aDeltaTime);
}

// --- Move -------------------------------------------------------------------------------------

void TurretActionMove::Create(Platform::SceneObject& aOwner) {
    AiStateBase::Create(aOwner);
    _animation = aOwner.GetComponent<CreatureAnimation>();
    _vision = aOwner.GetComponent<CreatureVision>();
    _sense = aOwner.GetComponent<CharacterSense>();
    _input = aOwner.GetComponent<CreatureInput>();
    _aimControl = aOwner.GetComponent<CreatureAimControl>();
}

void TurretActionMove::Enter() { _aimDelay = DrawAimDelay(); }

void TurretActionMove::Execute(float aDeltaTime, float aTimeScale) {
    (void)aTimeScale;
    CreatureAnimation* animation = _animation.Get();
    CreatureInput* input = _input.Get();
    if (animation != nullptr && input != nullptr) {
        // Written every frame, so the turret follows a change of facing while it moves.
        input->moveHorizontal = animation->Direction();
        // Both signs are needed: the NearObstacle condition and a touch on the side it faces. An
        // obstacle behind it does not end the move.
        if (HasCondition(ZombieScenarioTo::String(ZombieScenario::NearObstacle)) && _sense.Get() != nullptr &&
            TouchesOnFacingSide(*animation, *_sense.Get()))
            Finish();
    }
    TurretAim::TargetOrIdleStep(_vision.Get(), _aimControl.Get(), _aimDelay, aDeltaTime);
}

// --- Scout ------------------------------------------------------------------------------------

void TurretActionScout::Create(Platform::SceneObject& aOwner) {
    AiActionScout::Create(aOwner);
    _aimControl = aOwner.GetComponent<CreatureAimControl>();
}

void TurretActionScout::Enter() {
    AiActionScout::Enter();
    _aimDelay = DrawAimDelay();
}

// This step only wanders between idle points; unlike moving, firing and reloading, it does not
// turn the aim to a seen target.
void TurretActionScout::OnStep(float aDeltaTime) { TurretAim::IdleStep(_aimControl.Get(), _aimDelay, aDeltaTime); }

// The turn goes through the aim control, so a turret without one keeps its facing here.
void TurretActionScout::TurnAround() {
    if (CreatureAimControl* aim = _aimControl.Get())
        aim->Flip(0.0f);
}

// --- Fire -------------------------------------------------------------------------------------

void TurretActionFire::Create(Platform::SceneObject& aOwner) {
    _animation = aOwner.GetComponent<CreatureAnimation>();
    _vision = aOwner.GetComponent<CreatureVision>();
    _input = aOwner.GetComponent<CreatureInput>();
    _aimControl = aOwner.GetComponent<CreatureAimControl>();
    _aimLight = aOwner.GetComponent<TurretAimLight>();
    // Firing ends through Finish in Execute, where isAttack is also cleared; an interruption would
    // bypass that and leave the attack input on.
    AllowInterrupting(false);
}

void TurretActionFire::Enter() {
    if (CreatureInput* input = _input.Get())
        input->isAttack = true;
}

void TurretActionFire::Execute(float aDeltaTime, float aTimeScale) {
    (void)aTimeScale;
    Stand(_input);
    // Enter does not reset this delay, so what remains of the pause after the last shot still
    // holds when firing starts again.
    _attackDelay -= aDeltaTime;
    CreatureAnimation* animation = _animation.Get();
    if (animation != nullptr) {
        const StaticWeapon* weapon = animation->weapon.get();
        // A due shot comes before the end of the attack, so IsEndAttack is looked at only in
        // frames without a shot: during the pause between shots or with an empty magazine.
        if (_attackDelay <= 0.0f && animation->Magazine > 0) {
            // A fire rate of 4 gives 0.25 s between shots. A missing weapon or a rate of 0 gives
            // no pause, so a shot goes off each frame while the magazine lasts.
            _attackDelay = weapon != nullptr && weapon->fireRate > 0.0f ? 1.0f / weapon->fireRate : 0.0f;
            animation->PlayAnimation(kAttackTrack, animation->basicAttack, false, false, true);
            animation->Magazine -= 1;
            const int capacity = weapon != nullptr ? weapon->magazineCapacity : 0;
            // The light shows the share of rounds left: 3 of 12 gives 0.25. The casts keep the
            // division from being cut to 0, and a capacity of 0 shows an empty light instead of
            // dividing by zero.
            if (TurretAimLight* light = _aimLight.Get())
                light->SetValue(capacity != 0 ? static_cast<float>(animation->Magazine) / static_cast<float>(capacity) : 0.0f);
        } else if (animation->IsEndAttack) {
            animation->IsEndAttack = false;
            if (CreatureInput* input = _input.Get())
                input->isAttack = false;
            Finish();
        }
    }
    TurretAim::TargetOrIdleStep(_vision.Get(), _aimControl.Get(), _aimDelay, aDeltaTime);
}

// --- Reload -----------------------------------------------------------------------------------

void TurretActionReload::Create(Platform::SceneObject& aOwner) {
    _input = aOwner.GetComponent<CreatureInput>();
    _aimControl = aOwner.GetComponent<CreatureAimControl>();
    _animation = aOwner.GetComponent<CreatureAnimation>();
    _aimLight = aOwner.GetComponent<TurretAimLight>();
    _vision = aOwner.GetComponent<CreatureVision>();
    _soundPreset = aOwner.GetComponent<SoundPreset>();
    AllowInterrupting(false);
}

void TurretActionReload::Enter() {
    // Each reload starts from zero, so the light also begins empty.
    _delay = 0.0f;
    if (CreatureInput* input = _input.Get())
        Kelmont::K::Log("`" + input->GetSceneObject().GetName() + "` reloads its magazine.", "TurretActionReload");
    if (TurretAimLight* light = _aimLight.Get())
        light->SetIsVisible(true);
    if (SoundPreset* sounds = _soundPreset.Get())
        sounds->MakeSound(SoundId::ActionPrimary);
}

void TurretActionReload::Execute(float aDeltaTime, float aTimeScale) {
    (void)aTimeScale;
    Stand(_input);
    // Set before the time is added, so the first frame shows 0 and the value does not pass 1
    // before the reload ends.
    if (TurretAimLight* light = _aimLight.Get())
        light->SetValue(_delay / _maxDelay);
    _delay += aDeltaTime;
    if (_delay > _maxDelay) {
        // The rounds come all at once at the end, not bit by bit. Whatever was left is replaced by
        // the weapon's full capacity, or by 0 without a weapon.
        if (CreatureAnimation* animation = _animation.Get())
            animation->Magazine = animation->weapon != nullptr ? animation->weapon->magazineCapacity : 0;
        Finish();
    }
    TurretAim::TargetOrIdleStep(_vision.Get(), _aimControl.Get(), _aimDelay, aDeltaTime);
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::TurretActionIdle)
PLATFORM_REGISTER_TYPE(Vexmire::TurretActionMove)
PLATFORM_REGISTER_TYPE(Vexmire::TurretActionScout)
PLATFORM_REGISTER_TYPE(Vexmire::TurretActionFire)
PLATFORM_REGISTER_TYPE(Vexmire::TurretActionReload)
