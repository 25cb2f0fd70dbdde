/*
 * Fills a creature's planner world state from what it sees and touches. CollectConditions sets
 * defaults, then runs the body, vision and contact stages between BeginUpdate and EndUpdate, each
 * free to overwrite what came before. The base class handles alerts, patrol limits and the thing
 * in front, while the zombie and turret senses supply their own hooks for turning to a target and,
 * for turrets, the line of sight and reload atoms. Components are looked up once at wake, and
 * users test them because a creature may lack some.
 */
#include "game/creatures/CreatureSense.h"

#include <cmath>

#include "framework/ai/KelAIAgent.h"
#include "framework/ai/KelAICondition.h"
#include "framework/core/KelEntity.h"
#include "framework/fsm/FSMSystem.h"
#include "game/creatures/CreatureAimControl.h"
#include "game/creatures/CreatureAnimation.h"
#include "game/creatures/CreatureLimit.h"
#include "game/creatures/CreatureScenario.h"
#include "game/creatures/CreatureVision.h"
#include "game/creatures/ObjectPart.h"
#include "game/player/body/CharacterSense.h"
#include "game/player/combat/Health.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

PLATFORM_REGISTER_TYPE(Vexmire::ZombieSense)
PLATFORM_REGISTER_TYPE(Vexmire::TurretSense)

namespace Vexmire {

using Kelmont::AI::KelAICondition;
using Atom = ZombieScenario;

void CreatureSense::OnWake() {
    Platform::SceneObject& self = GetSceneObject();
    _limit = self.GetComponent<CreatureLimit>();
    _vision = self.GetComponent<CreatureVision>();
    _animation = self.GetComponent<CreatureAnimation>();
    _sense = self.GetComponent<CharacterSense>();
    _attackSense = self.GetComponentInChildren<AttackSense>(true); // the front trigger may sit on a child
    _health = self.GetComponent<Health>();
    _state = self.GetComponent<Kelmont::FSM::FSMSystem>();
}

bool CreatureSense::IsAttacking() const {
    const Kelmont::FSM::FSMSystem* state = _state.Get();
    return state != nullptr && state->CurrentStateId() == Kelmont::FSM::StateID::Attack;
}

// Vision has to run before contact: an alert switches the patrol limits off, and the contact stage
// reads that switch in the same pass. The defaults come first so that a stage which returns early
// leaves no value from an earlier pass in these atoms.
void CreatureSense::CollectConditions(Kelmont::AI::KelAIAgent& aAgent, KelAICondition& aWorldState) {
    aWorldState.BeginUpdate(aAgent.planner);
    aWorldState.Set(Atom::Alive, true);
    aWorldState.Set(Atom::Injured, false);
    aWorldState.Set(Atom::EnemyIsAlive, true);
    aWorldState.Set(Atom::PointReached, false);
    aWorldState.Set(Atom::MoveTo, false);
    aWorldState.Set(Atom::CanJump, false);
    aWorldState.Set(Atom::NeedToJump, false);
    BodyConditions(aWorldState);
    VisionStep(aWorldState);
    ContactStep(aWorldState);
    aWorldState.EndUpdate();
}

// Both atoms start false and turn true just for an alert whose target is still in the engine.
// VisionConditions runs ahead of the alert test, so its atoms are refreshed without a target too.
void CreatureSense::VisionStep(KelAICondition& aWorldState) {
    aWorldState.Set(Atom::SeeEnemy, false);
    aWorldState.Set(Atom::Alarmed, false);
    VisionConditions(aWorldState);
    CreatureVision* vision = _vision.Get();
    if (vision == nullptr || !vision->IsAlert)
        return;
    if (CreatureLimit* limit = _limit.Get())
        limit->limitEnabled = false; // for good: nothing switches the limits back on
    Kelmont::KelEntity* target = vision->AlertEntity.Get();
    if (target == nullptr)
        return;
    // The reference can still resolve after the entity has left the engine, so this is tested
    // apart from null.
    if (!target->IsAddedToEngine()) {
        vision->AlertTime = 1.0f; // long past: the vision system ends the alert at its next pass
        return;
    }
    aWorldState.Set(Atom::SeeEnemy, true);
    aWorldState.Set(Atom::Alarmed, true);
    TargetConditions(aWorldState, *target);
    TurnToTarget(target->Position());
}

// Looks on the side the creature faces and returns null while the direction is not close to 1 or
// -1, as in the middle of a turn. A side contact goes before one above it, and an obstacle in the
// attack trigger replaces either.
Platform::SceneObject* CreatureSense::ThingInFront() const {
    const CreatureAnimation* animation = _animation.Get();
    if (animation == nullptr)
        return nullptr;
    const float direction = animation->Direction();
    const bool right = std::fabs(direction - 1.0f) <= kFacingEpsilon;
    const bool left = std::fabs(direction + 1.0f) <= kFacingEpsilon;
    if (!right && !left)
        return nullptr;
    Platform::SceneObject* thing = nullptr;
    if (const CharacterSense* sense = _sense.Get()) {
        const TouchState& touch = sense->touchState;
        const TouchData& side = right ? touch.Right : touch.Left;
        const TouchData& above = right ? touch.AboveRight : touch.AboveLeft;
        if (side.IsTouched())
            thing = side.gameObject.Get();
        else if (above.IsTouched())
            thing = above.gameObject.Get();
    }
    if (const AttackSense* front = _attackSense.Get()) {
        // The obstacle must lie on the faced side and still exist; otherwise the contact found by
        // touch stands.
        if (front->HasObstacle && (right ? front->IsRightDir() : front->IsLeftDir()) && front->Obstacle.Get() != nullptr)
            thing = front->Obstacle.Get();
    }
    return thing;
}

void CreatureSense::ContactStep(KelAICondition& aWorldState) {
    const CreatureLimit* limit = _limit.Get();
    const float x = GetTransform().Position().x;
    // With the limits off, both limit atoms are false wherever the creature stands. The
    // comparisons are strict: for a strip of 9.5 to 10.5, x 9.5 is still inside and 9.4 sets the
    // lower atom.
    const bool limited = limit != nullptr && limit->limitEnabled;
    aWorldState.Set(Atom::LowerLimitReached, limited && x < limit->LowerLimit());
    aWorldState.Set(Atom::UpperLimitReached, limited && x > limit->UpperLimit());
    aWorldState.Set(Atom::NearObstacle, false);
    aWorldState.Set(Atom::NearEnemy, false);
    aWorldState.Set(Atom::CanDestroyObstacle, false);
    const Health* thing = ObjectPart::HealthOf(ThingInFront());
    // A thing without health, such as plain ground or a wall, is no obstacle to the planner, and
    // all three atoms stay false.
    if (thing == nullptr)
        return;
    aWorldState.Set(Atom::NearObstacle, true);
    const Health* own = _health.Get();
    if (own == nullptr)
        return;
    // An enemy is something to attack, a friend sets neither atom, and what is neither enemy nor
    // friend counts as destroyable. NearObstacle is true in all three cases.
    if (own->IsEnemy(thing->creatureGroup))
        aWorldState.Set(Atom::NearEnemy, true);
    else if (!own->IsFriend(thing->creatureGroup))
        aWorldState.Set(Atom::CanDestroyObstacle, true);
}

// The facing is held during an attack, so a target that crosses over does not flip the creature in
// mid-blow. At equal x it faces left.
void ZombieSense::TurnToTarget(const Platform::Vec3& aTarget) {
    CreatureAnimation* animation = _animation.Get();
    if (animation == nullptr || IsAttacking())
        return;
    animation->SetDirection(GetTransform().Position().x < aTarget.x ? 1.0f : -1.0f);
}

// The base lookups must still run, since the shared stages depend on them.
void TurretSense::OnWake() {
    CreatureSense::OnWake();
    _aimControl = GetComponent<CreatureAimControl>();
}

// The line of sight is cleared here because TargetConditions can only set it; without an alert
// target it stays false. A turret without an animation component has no magazine to read and
// counts as not reloaded.
void TurretSense::VisionConditions(KelAICondition& aWorldState) {
    aWorldState.Set(Atom::OnLineOfSight, false);
    const CreatureAnimation* animation = _animation.Get();
    aWorldState.Set(Atom::IsReloaded, animation != nullptr && animation->Magazine > 0);
}

// Seeing an enemy and having a clear line to it are separate atoms: an alert sets SeeEnemy, while
// this one also needs the vision to report the target's health as visible.
void TurretSense::TargetConditions(KelAICondition& aWorldState, Kelmont::KelEntity& aTarget) {
    const CreatureVision* vision = _vision.Get();
    const Health* health = aTarget.GetComponent<Health>();
    if (vision != nullptr && health != nullptr && vision->IsVisible(health))
        aWorldState.Set(Atom::OnLineOfSight, true);
}

// A turret turns its aim instead of its facing, and the aim too is held during an attack.
void TurretSense::TurnToTarget(const Platform::Vec3& aTarget) {
    CreatureAimControl* aim = _aimControl.Get();
    if (aim == nullptr || IsAttacking())
        return;
    aim->SetAimOn(aTarget, true);
}

} // namespace Vexmire
