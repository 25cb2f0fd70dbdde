#pragma once
#include "framework/ai/ISense.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Vec3.h"
#include "platform/scene/SceneComponent.h"

namespace Kelmont {
class KelEntity;
}
namespace Kelmont::FSM {
class FSMSystem;
}

namespace Vexmire {

class AttackSense;
class CharacterSense;
class CreatureAnimation;
class CreatureLimit;
class CreatureVision;
class Health;

/// What the planner-driven creatures have in common in sensing: at every think of their agent it
/// writes the creature's world-state atoms by number (`ZombieScenario`) from its vision, its
/// patrol limits, its contact sensors and front trigger and the health groups, and turns the
/// creature toward what it sees. The kinds differ in a few steps, which they override: their
/// body's own atoms, the vision's extra atoms and how they turn.
class CreatureSense : public Platform::SceneComponent, public Kelmont::AI::ISense {
public:
    static constexpr float kFacingEpsilon = 0.00001f;

    void CollectConditions(Kelmont::AI::KelAIAgent& aAgent, Kelmont::AI::KelAICondition& aWorldState) final;

    void OnWake() override;

protected:
    /// The atoms of the body itself, after the constant ones (the dragon's attack flags).
    virtual void BodyConditions(Kelmont::AI::KelAICondition& aWorldState) { (void)aWorldState; }
    /// The vision's atoms written before the alert is looked at (the turret's magazine).
    virtual void VisionConditions(Kelmont::AI::KelAICondition& aWorldState) { (void)aWorldState; }
    /// The atoms of a target that is seen and still in the engine (the turret's line of sight).
    virtual void TargetConditions(Kelmont::AI::KelAICondition& aWorldState, Kelmont::KelEntity& aTarget) {
        (void)aWorldState;
        (void)aTarget;
    }
    /// Turns the creature toward the target's position.
    virtual void TurnToTarget(const Platform::Vec3& aTarget) { (void)aTarget; }

    /// Whether the creature's state machine is in `Attack` (false without a machine).
    [[nodiscard]] bool IsAttacking() const;

    Platform::Ref<CreatureLimit> _limit;
    Platform::Ref<CreatureVision> _vision;
    Platform::Ref<CreatureAnimation> _animation;
    Platform::Ref<CharacterSense> _sense;
    Platform::Ref<AttackSense> _attackSense;
    Platform::Ref<Health> _health;
    Platform::Ref<Kelmont::FSM::FSMSystem> _state;

private:
    void VisionStep(Kelmont::AI::KelAICondition& aWorldState);
    void ContactStep(Kelmont::AI::KelAICondition& aWorldState);
    [[nodiscard]] Platform::SceneObject* ThingInFront() const;
};

/// The zombie's sense: it faces its target unless it is attacking.
class ZombieSense : public CreatureSense {
public:
    static void Describe(Platform::TypeBuilder<ZombieSense>& aType) { aType.Base<Platform::SceneComponent>(); }

protected:
    void TurnToTarget(const Platform::Vec3& aTarget) override;
};

class CreatureAimControl;

/// The turret's sense: it also reports its magazine and whether its target is in its line of
/// sight, and aims at the target unless it is attacking.
class TurretSense : public CreatureSense {
public:
    void OnWake() override;

    static void Describe(Platform::TypeBuilder<TurretSense>& aType) { aType.Base<Platform::SceneComponent>(); }

protected:
    void VisionConditions(Kelmont::AI::KelAICondition& aWorldState) override;
    void TargetConditions(Kelmont::AI::KelAICondition& aWorldState, Kelmont::KelEntity& aTarget) override;
    void TurnToTarget(const Platform::Vec3& aTarget) override;

private:
    Platform::Ref<CreatureAimControl> _aimControl;
};

} // namespace Vexmire
