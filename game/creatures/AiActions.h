#pragma once
#include <string>

#include "framework/ai/KelAIState.h"
#include "game/creatures/AiStateBase.h"
#include "game/creatures/CreatureAnimation.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Vec2.h"

namespace Vexmire {

class CharacterSense;
class CreatureBomb;
class CreatureInput;
class Explosive;

/// The zombie's planner actions. An action never moves the body: it writes `moveHorizontal` and
/// `isAttack` into the creature's `CreatureInput`, which the creature movement system and the
/// body states turn into motion and animation.

/// Stands for 2 to 5 s, then finishes.
class AiActionIdle : public Kelmont::AI::KelAIState {
public:
    void Create(Platform::SceneObject& aOwner) override;
    void Enter() override;
    void Execute(float aDeltaTime, float aTimeScale) override;
    [[nodiscard]] float Delay() const { return _delay; }
    static void Describe(Platform::TypeBuilder<AiActionIdle>& aType) { aType.Base<Kelmont::AI::KelAIState>(); }

private:
    float _delay = 0.0f;
    Platform::Ref<CreatureInput> _input;
};

/// Walks the way the creature faces until "NearObstacle" holds and the body touches something on
/// that side.
class AiActionMove : public AiStateBase {
public:
    void Create(Platform::SceneObject& aOwner) override;
    void Execute(float aDeltaTime, float aTimeScale) override;
    static void Describe(Platform::TypeBuilder<AiActionMove>& aType) { aType.Base<AiStateBase>(); }

private:
    Platform::Ref<CreatureAnimation> _animation;
    Platform::Ref<CharacterSense> _sense;
    Platform::Ref<CreatureInput> _input;
};

/// Attacks standing, until the attack animation signals its end. Not interruptible.
class AiActionAttack : public Kelmont::AI::KelAIState {
public:
    void Create(Platform::SceneObject& aOwner) override;
    void Enter() override;
    void Execute(float aDeltaTime, float aTimeScale) override;
    static void Describe(Platform::TypeBuilder<AiActionAttack>& aType) { aType.Base<Kelmont::AI::KelAIState>(); }

private:
    Platform::Ref<CreatureAnimation> _animation;
    Platform::Ref<CreatureInput> _input;
};

/// The bomber's end: lights its charge's fuse (unless it burns already) and discards the bomb it
/// carries, then finishes 2 to 5 s later. Not interruptible.
class AiActionExplode : public Kelmont::AI::KelAIState {
public:
    void Create(Platform::SceneObject& aOwner) override;
    void Enter() override;
    void Execute(float aDeltaTime, float aTimeScale) override;
    [[nodiscard]] float Delay() const { return _delay; }
    static void Describe(Platform::TypeBuilder<AiActionExplode>& aType) { aType.Base<Kelmont::AI::KelAIState>(); }

private:
    Platform::Ref<Explosive> _explosive;
    Platform::Ref<CreatureBomb> _creatureBomb;
    float _delay = 0.0f;
};

/// A placeholder for scenarios still being made: it says so when entered and never finishes.
class AiActionEmpty : public Kelmont::AI::KelAIState {
public:
    void Create(Platform::SceneObject& aOwner) override;
    void Enter() override;
    static void Describe(Platform::TypeBuilder<AiActionEmpty>& aType) { aType.Base<Kelmont::AI::KelAIState>(); }

private:
    Platform::Ref<Platform::SceneObject> _owner;
};

/// Patrols: stands 1 to 2 s, squashes and turns round (the animation's `flipAnimations`), walks
/// 1 to 2 s or to an obstacle or the patrol limit on its side, stands again, and so on. It never
/// finishes: the agent replaces it at a re-plan. Without flip steps (or with `useFlipAnimation`
/// off) it stands in its turning step until then.
class AiActionScout : public AiStateBase {
public:
    enum class SubState { Stay = 0, Move = 1, Flip = 2 };

    void Create(Platform::SceneObject& aOwner) override;
    void Enter() override;
    void Execute(float aDeltaTime, float aTimeScale) override;
    void Exit() override;

    [[nodiscard]] SubState State() const { return _state; }
    [[nodiscard]] float Delay() const { return _delay; }
    [[nodiscard]] bool IsFlipping() const { return _isFlip; }
    [[nodiscard]] int FlipState() const { return _flipState; }

    static void Describe(Platform::TypeBuilder<AiActionScout>& aType) { aType.Base<AiStateBase>(); }

protected:
    /// Runs in `Stay` and `Move` before the next sub-state is chosen (the turret looks around).
    virtual void OnStep(float aDeltaTime) { (void)aDeltaTime; }
    /// At the end of the first flip step: the zombie turns round.
    virtual void TurnAround();
    /// The range of the stand that follows a walk, seconds.
    [[nodiscard]] virtual Platform::Vec2 StayAfterMove() const { return {1.0f, 2.0f}; }

    Platform::Ref<CreatureAnimation> _animation;
    Platform::Ref<CreatureInput> _input;

private:
    void NextSubState();
    void SetFlipState(int aStateIndex, float aStartValue);
    void NextFlipState();
    void StopFlip();

    float _delay = 0.0f;
    SubState _state = SubState::Stay;
    bool _isDone = false;
    bool _isFlip = false;
    int _flipState = 0;
    float _flipStartValue = 1.0f;
    CreatureAnimation::FlipAnimation _flipAnimation;
    float _flipCurrent = 0.0f;
};

} // namespace Vexmire
