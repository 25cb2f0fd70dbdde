#pragma once
#include "framework/ai/KelAIState.h"
#include "game/creatures/AiActions.h"
#include "game/creatures/AiStateBase.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"

namespace Vexmire {

class CharacterSense;
class CreatureAimControl;
class CreatureAnimation;
class CreatureInput;
class CreatureVision;
class SoundPreset;
class TurretAimLight;

/// The turret's aim between its actions' ticks: at the alert target when its vision has one,
/// otherwise to the next look-around point every 0.5 to 1 s.
namespace TurretAim {
/// The idle step: counts aAimDelay down by aTimeStep; at 0 the gun turns to the next look-around
/// point and a new delay in [0.5, 1] s is drawn.
void IdleStep(CreatureAimControl* aAimControl, float& aAimDelay, float aTimeStep);
/// Aims at the vision's alert target with turning allowed, or runs the idle step.
void TargetOrIdleStep(const CreatureVision* aVision, CreatureAimControl* aAimControl, float& aAimDelay, float aTimeStep);
} // namespace TurretAim

/// Stands 2 to 5 s looking around, then finishes.
class TurretActionIdle : public Kelmont::AI::KelAIState {
public:
    void Create(Platform::SceneObject& aOwner) override;
    void Enter() override;
    void Execute(float aDeltaTime, float aTimeScale) override;
    static void Describe(Platform::TypeBuilder<TurretActionIdle>& aType) { aType.Base<Kelmont::AI::KelAIState>(); }

private:
    float _delay = 0.0f;
    Platform::Ref<CreatureInput> _input;
    float _aimDelay = 0.0f;
    Platform::Ref<CreatureAimControl> _aimControl;
};

/// Moves the way it faces until it touches an obstacle there, its gun on the target it sees.
class TurretActionMove : public AiStateBase {
public:
    void Create(Platform::SceneObject& aOwner) override;
    void Enter() override;
    void Execute(float aDeltaTime, float aTimeScale) override;
    static void Describe(Platform::TypeBuilder<TurretActionMove>& aType) { aType.Base<AiStateBase>(); }

private:
    Platform::Ref<CreatureAnimation> _animation;
    Platform::Ref<CreatureVision> _vision;
    Platform::Ref<CharacterSense> _sense;
    Platform::Ref<CreatureInput> _input;
    Platform::Ref<CreatureAimControl> _aimControl;
    float _aimDelay = 0.0f;
};

/// The zombie's patrol with the turret's differences: it looks around while standing and
/// moving, turns by flipping its aim to the other side, and stands 4 to 5 s after a walk.
class TurretActionScout : public AiActionScout {
public:
    void Create(Platform::SceneObject& aOwner) override;
    void Enter() override;
    static void Describe(Platform::TypeBuilder<TurretActionScout>& aType) { aType.Base<AiActionScout>(); }

protected:
    void OnStep(float aDeltaTime) override;
    void TurnAround() override;
    [[nodiscard]] Platform::Vec2 StayAfterMove() const override { return {4.0f, 5.0f}; }

private:
    Platform::Ref<CreatureAimControl> _aimControl;
    float _aimDelay = 0.0f;
};

/// Fires the magazine at the weapon's rate, one attack animation a shot, and shows the rounds
/// left on the aim light. It finishes when an attack animation ends without a new shot; with
/// the magazine empty it only waits for that. Not interruptible.
class TurretActionFire : public Kelmont::AI::KelAIState {
public:
    void Create(Platform::SceneObject& aOwner) override;
    void Enter() override;
    void Execute(float aDeltaTime, float aTimeScale) override;
    [[nodiscard]] float AttackDelay() const { return _attackDelay; }
    static void Describe(Platform::TypeBuilder<TurretActionFire>& aType) { aType.Base<Kelmont::AI::KelAIState>(); }

private:
    Platform::Ref<CreatureAnimation> _animation;
    Platform::Ref<CreatureVision> _vision;
    Platform::Ref<CreatureInput> _input;
    Platform::Ref<CreatureAimControl> _aimControl;
    Platform::Ref<TurretAimLight> _aimLight;
    float _attackDelay = 0.0f; // kept between runs: a turret back after the delay fires at once
    float _aimDelay = 0.0f;
};

/// Refills the magazine over `_maxDelay` seconds while the aim light grows from 0 to 1. Not
/// interruptible.
class TurretActionReload : public Kelmont::AI::KelAIState {
public:
    void Create(Platform::SceneObject& aOwner) override;
    void Enter() override;
    void Execute(float aDeltaTime, float aTimeScale) override;
    [[nodiscard]] float MaxDelay() const { return _maxDelay; }
    static void Describe(Platform::TypeBuilder<TurretActionReload>& aType) { aType.Base<Kelmont::AI::KelAIState>(); }

private:
    float _delay = 0.0f;
    Platform::Ref<CreatureInput> _input;
    float _aimDelay = 0.0f;
    Platform::Ref<CreatureAimControl> _aimControl;
    Platform::Ref<CreatureAnimation> _animation;
    Platform::Ref<TurretAimLight> _aimLight;
    Platform::Ref<CreatureVision> _vision;
    Platform::Ref<SoundPreset> _soundPreset;
    float _maxDelay = 0.65f; // seconds
};

} // namespace Vexmire
