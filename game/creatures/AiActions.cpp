/*
 * Runs the creature's planner actions: Create caches the owner's components, Enter arms a timer or
 * raises a request, and Execute advances the action by one frame. Idle and Explode end on a
 * countdown, Move on a world-state condition confirmed by body contact, and Attack on a flag that
 * CreatureAnimation sets from an animation event. Scout runs two machines side by side, the
 * sub-states Stay, Flip and Move and the list of flip steps, and the end of the first flip step is
 * what links them.
 */
#include "game/creatures/AiActions.h"

#include "framework/log/K.h"
#include "framework/utils/KelMath.h"
#include "framework/utils/KelRandom.h"
#include "game/creatures/CreatureEquipment.h"
#include "game/creatures/CreatureInput.h"
#include "game/creatures/CreatureScenario.h"
#include "game/player/body/CharacterSense.h"
#include "game/player/combat/Explosive.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

namespace {

// Built once on the first call and returned by reference, so the checks made each frame create no
// string. Being local to the function, it also doesn't depend on the order in which statics of
// other source files are initialised.
const std::string& NearObstacle() {
    static const std::string name = ZombieScenarioTo::String(ZombieScenario::NearObstacle);
    return name;
}
const std::string& LowerLimitReached() {
    static const std::string name = ZombieScenarioTo::String(ZombieScenario::LowerLimitReached);
    return name;
}
const std::string& UpperLimitReached() {
    static const std::string name = ZombieScenarioTo::String(ZombieScenario::UpperLimitReached);
    return name;
}

// True only within kFacingEpsilon of the asked side, so a direction of 0.5 faces neither -1 nor
// +1.
bool Facing(const CreatureAnimation& aAnimation, float aDirection) {
    return Kelmont::KelMath::Equal(aAnimation.Direction(), aDirection, kFacingEpsilon);
}

} // namespace

// --- Idle -------------------------------------------------------------------------------------

void AiActionIdle::Create(Platform::SceneObject& aOwner) { _input = aOwner.GetComponent<CreatureInput>(); }

// A random share of 0.5 gives 2 + 3 x 0.5 = 3.5 s.
void AiActionIdle::Enter() { _delay = 2.0f + 3.0f * Kelmont::KelRandom::Range(0.0f, 1.0f); }

void AiActionIdle::Execute(float aDeltaTime, float aTimeScale) {
    (void)aTimeScale;
    // Written every frame, as a value left by an earlier action would otherwise keep the creature
    // walking.
    if (CreatureInput* input = _input.Get())
        input->moveHorizontal = 0.0f;
    _delay -= aDeltaTime;
    if (_delay < 0.0f)
        Finish();
}

// --- Move -------------------------------------------------------------------------------------

void AiActionMove::Create(Platform::SceneObject& aOwner) {
    // The base finds the agent; without this call HasCondition stays false and the walk never
    // ends.
    AiStateBase::Create(aOwner);
    _animation = aOwner.GetComponent<CreatureAnimation>();
    _sense = aOwner.GetComponent<CharacterSense>();
    _input = aOwner.GetComponent<CreatureInput>();
}

void AiActionMove::Execute(float aDeltaTime, float aTimeScale) {
    (void)aDeltaTime;
    (void)aTimeScale;
    CreatureAnimation* animation = _animation.Get();
    CreatureInput* input = _input.Get();
    if (animation == nullptr || input == nullptr)
        return;
    // Written before the end test, so the frame that finishes the action still asks for a step
    // forward.
    input->moveHorizontal = animation->Direction();
    // The front trigger may report the obstacle early: walk on until the body touches it.
    if (HasCondition(NearObstacle()) && _sense.Get() != nullptr && TouchesOnFacingSide(*animation, *_sense.Get()))
        Finish();
}

// --- Attack -----------------------------------------------------------------------------------

void AiActionAttack::Create(Platform::SceneObject& aOwner) {
    _animation = aOwner.GetComponent<CreatureAnimation>();
    _input = aOwner.GetComponent<CreatureInput>();
    AllowInterrupting(false);
}

// Only raises the request. It stays up until Execute sees the end of the animation and takes it
// down.
void AiActionAttack::Enter() {
    if (CreatureInput* input = _input.Get())
        input->isAttack = true;
}

void AiActionAttack::Execute(float aDeltaTime, float aTimeScale) {
    (void)aDeltaTime;
    (void)aTimeScale;
    CreatureInput* input = _input.Get();
    if (input != nullptr)
        input->moveHorizontal = 0.0f;
    CreatureAnimation* animation = _animation.Get();
    if (animation == nullptr || !animation->IsEndAttack)
        return;
    // The flag is a latch set by CreatureAnimation::OnEvent and not lowered there. Clearing it
    // here makes the next attack wait for an end event of its own.
    animation->IsEndAttack = false;
    if (input != nullptr)
        input->isAttack = false;
    Finish();
}

// --- Explode ----------------------------------------------------------------------------------

void AiActionExplode::Create(Platform::SceneObject& aOwner) {
    _explosive = aOwner.GetComponent<Explosive>();
    _creatureBomb = aOwner.GetComponentInChildren<CreatureBomb>();
    if (_explosive.Get() == nullptr)
        Kelmont::K::Warning("`" + aOwner.GetName() + "` has no Explosive: its explode action lights nothing.", "AiActionExplode");
    AllowInterrupting(false);
}

void AiActionExplode::Enter() {
    // Drawn before the early return below, so the action still ends after 2 to 5 s when there is
    // no Explosive or the fuse already burns.
    _delay = Kelmont::KelRandom::Range(2.0f, 5.0f);
    Explosive* explosive = _explosive.Get();
    if (explosive == nullptr || explosive->IsFuse)
        return; // a burning fuse is neither lit again nor is its bomb discarded twice
    explosive->ActivateFuse();
    if (CreatureBomb* bomb = _creatureBomb.Get())
        bomb->Kill();
}

void AiActionExplode::Execute(float aDeltaTime, float aTimeScale) {
    (void)aTimeScale;
    _delay -= aDeltaTime;
    if (_delay < 0.0f)
        Finish();
}

// --- Empty ------------------------------------------------------------------------------------

void AiActionEmpty::Create(Platform::SceneObject& aOwner) { _owner = &aOwner; }

void AiActionEmpty::Enter() {
    const Platform::SceneObject* owner = _owner.Get();
    Kelmont::K::Log("Enter into Empty Action!", owner != nullptr ? owner->GetName() : std::string());
}

// --- Scout ------------------------------------------------------------------------------------

void AiActionScout::Create(Platform::SceneObject& aOwner) {
    AiStateBase::Create(aOwner);
    _animation = aOwner.GetComponent<CreatureAnimation>();
    _input = aOwner.GetComponent<CreatureInput>();
}

// Starts each patrol with a stand. The flip fields are not touched here because Exit has already
// stopped a flip that was cut short.
void AiActionScout::Enter() {
    _state = SubState::Stay;
    _delay = Kelmont::KelRandom::Range(1.0f, 2.0f);
    _isDone = false;
}

void AiActionScout::Execute(float aDeltaTime, float aTimeScale) {
    (void)aTimeScale;
    CreatureAnimation* animation = _animation.Get();
    CreatureInput* input = _input.Get();
    if (animation == nullptr || input == nullptr)
        return;
    // The sub-state at the start of the frame decides what is played; one chosen by NextSubState
    // takes effect in the next frame.
    const SubState noted = _state;
    _delay -= aDeltaTime;
    // During Flip the timer has usually run out already and this is true, yet nothing follows from
    // it: that case doesn't call NextSubState, and only the end of the first flip step leads on.
    _isDone = _delay <= 0.0f;
    switch (noted) {
    case SubState::Flip:
        // No steps to play: stand here, as with the switch off.
        if (animation->useFlipAnimation && !_isFlip && !animation->flipAnimations.empty()) {
            // Guards the start, so that later frames in Flip, or steps still playing from the last
            // turn, don't begin the list again.
            _isFlip = true;
            SetFlipState(0, animation->ScaleY());
        }
        break;
    case SubState::Move:
        input->moveHorizontal = animation->Direction();
        // A patrol limit counts only on the side the creature faces. With the lower limit reached
        // and direction -1 the walk ends at once; after the turn to +1 the same condition no
        // longer stops it.
        if (HasCondition(NearObstacle()) || (Facing(*animation, -1.0f) && HasCondition(LowerLimitReached())) ||
            (Facing(*animation, 1.0f) && HasCondition(UpperLimitReached())))
            _isDone = true;
        OnStep(aDeltaTime);
        NextSubState();
        break;
    case SubState::Stay:
        input->moveHorizontal = 0.0f;
        OnStep(aDeltaTime);
        NextSubState();
        break;
    }
    // From here on the flip steps play whatever the sub-state is, as those after the first overlap
    // the walk.
    if (!_isFlip)
        return;
    _flipCurrent += aDeltaTime;
    // A step of no duration ends at once at its value.
    const float progress = _flipAnimation.duration > 0.0f ? _flipCurrent / _flipAnimation.duration : 1.0f;
    animation->SetScaleY(Kelmont::KelMath::Lerp(_flipStartValue, _flipAnimation.value, _flipAnimation.curve.Evaluate(progress)));
    if (_flipCurrent < _flipAnimation.duration)
        return;
    // Moves on to the next step or stops the flip. With a duration of 0.1 s and frames of 0.04 s,
    // the step ends in the third frame at 0.12 s, and the extra 0.02 s is dropped.
    NextFlipState();
    // Holds just once per flip, in the frame where step 0 gives way to step 1, so the creature
    // turns while squashed. It takes a list of two steps or more to get here.
    if (_isFlip && _flipState == 1) {
        TurnAround();
        // The obstacle was on the side just left behind. If the condition stayed set, the new walk
        // would end in its first frame.
        SetCondition(NearObstacle(), false);
        _isDone = true;
        NextSubState();
    }
}

void AiActionScout::TurnAround() {
    if (CreatureAnimation* animation = _animation.Get())
        animation->SetDirection(Facing(*animation, -1.0f) ? 1.0f : -1.0f);
}

// A flip cut short would leave the creature squashed, so its height returns to 1 and the step
// counter to 0.
void AiActionScout::Exit() {
    if (!_isFlip)
        return;
    if (CreatureAnimation* animation = _animation.Get())
        animation->SetScaleY(1.0f);
    StopFlip();
}

// Moves round the ring Stay, Flip, Move, Stay once _isDone is set, and clears the flag so that one
// signal gives one change. Flip gets no time of its own, since its steps set its length.
void AiActionScout::NextSubState() {
    if (!_isDone)
        return;
    _isDone = false;
    switch (_state) {
    case SubState::Stay: _state = SubState::Flip; break;
    case SubState::Flip:
        _state = SubState::Move;
        _delay = Kelmont::KelRandom::Range(1.0f, 2.0f);
        break;
    case SubState::Move:
        _state = SubState::Stay;
        // The range comes from a virtual method, so a derived action can change this stand; the
        // first one, set in Enter, keeps its 1 to 2 s.
        _delay = Kelmont::KelRandom::Range(StayAfterMove());
        break;
    }
}

// Copies the step, so the one being played is unaffected by later edits to the list. The index
// must lie within flipAnimations, which both callers check beforehand.
void AiActionScout::SetFlipState(int aStateIndex, float aStartValue) {
    _flipStartValue = aStartValue;
    _flipState = aStateIndex;
    _flipCurrent = 0.0f;
    if (CreatureAnimation* animation = _animation.Get())
        _flipAnimation = animation->flipAnimations[static_cast<size_t>(aStateIndex)];
}

void AiActionScout::NextFlipState() {
    CreatureAnimation* animation = _animation.Get();
    const int next = _flipState + 1;
    if (animation != nullptr && next < static_cast<int>(animation->flipAnimations.size())) {
        // Starts from the height reached, not the last step's nominal value, so the scale runs on
        // without a jump.
        SetFlipState(next, animation->ScaleY());
        return;
    }
    StopFlip();
}

void AiActionScout::StopFlip() {
    _isFlip = false;
    _flipState = 0;
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::AiActionIdle)
PLATFORM_REGISTER_TYPE(Vexmire::AiActionMove)
PLATFORM_REGISTER_TYPE(Vexmire::AiActionAttack)
PLATFORM_REGISTER_TYPE(Vexmire::AiActionExplode)
PLATFORM_REGISTER_TYPE(Vexmire::AiActionEmpty)
PLATFORM_REGISTER_TYPE(Vexmire::AiActionScout)
