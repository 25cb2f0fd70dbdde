/*
 * Runs a motor vehicle that is toggled through its "Default" port and moves its parts by curves.
 * CallAction holds calls outside gameplay and otherwise reaches BasicAction, which flips the state
 * and calls StartMove or StopMove. Those two only mark ramps and lever swings active; the
 * per-frame Advance then moves them and writes motor speeds and the lever angle. TrolleyAnimation
 * works the same way: PlayAnimation and StopAnimation set flags, and its own Advance poses the
 * targets. Collisions are handled apart from the engine state, so a hit can kill with the engine
 * off.
 */
#include "game/level/Trolley.h"

#include <algorithm>

#include "framework/log/K.h"
#include "framework/utils/KelAngle.h"
#include "framework/utils/KelMath.h"
#include "framework/utils/KelRandom.h"
#include "game/core/sound/SoundPreset.h"
#include "game/level/ActionList.h"
#include "game/level/InteractivePorts.h"
#include "game/player/combat/Health.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/Quat.h"
#include "platform/core/Time.h"
#include "platform/physics/JointComponents2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Vexmire {
namespace {

// A hit must be faster than this: a relative speed of exactly 0.3 spares the object.
constexpr float kKillSpeed = 0.3f;

// CallAction compares against index 0 of this list, so "Default" has to stay first.
const PortList& TrolleyPorts() {
    static const PortList ports{"Default"};
    return ports;
}

// A duration of zero or less counts as complete, which avoids the division and makes such an item
// finish in one step. The result is not clamped: 1.2 s of a 1 s item gives 1.2.
float Progress(float aTime, float aDuration) { return aDuration > 0.0f ? aTime / aDuration : 1.0f; }

} // namespace

// --- TrolleyAnimation ---

void TrolleyAnimation::AnimationItem::Describe(Platform::TypeBuilder<AnimationItem>& aType) {
    // The runtime fields _isAnimate, _isReverse and _time are not described here; they begin at
    // their in-class defaults.
    aType.Name("TrolleyAnimation.AnimationItem");
    aType.Field("target", &AnimationItem::target).Serialized();
    aType.Field("kind", &AnimationItem::kind).Serialized();
    aType.Field("style", &AnimationItem::style).Serialized();
    aType.Field("loop", &AnimationItem::loop).Serialized();
    aType.Field("from", &AnimationItem::from).Serialized();
    aType.Field("to", &AnimationItem::to).Serialized();
    aType.Field("duration", &AnimationItem::duration).Serialized();
    aType.Field("curve", &AnimationItem::curve).Serialized();
}

void TrolleyAnimation::PlayAnimation(Kind aKind, bool aReset, bool aRandomTime) {
    for (AnimationItem& item : animations) {
        // An item already animating is left alone, so repeated calls neither restart it nor give
        // it a new random time.
        if (item.kind != aKind || item._isAnimate)
            continue;
        if (aReset)
            Reset(item);
        // Comes after the reset, which would otherwise put the time back to 0. The target keeps
        // its present pose until the next Advance.
        if (aRandomTime)
            item._time = Kelmont::KelRandom::Range(0.0f, item.duration);
        item._isAnimate = true;
    }
}

void TrolleyAnimation::StopAnimation(Kind aKind, bool aReset) {
    for (AnimationItem& item : animations) {
        if (item.kind != aKind || !item._isAnimate)
            continue;
        // Without aReset both the pose and _time stay, so a later PlayAnimation without reset or
        // random time resumes from there.
        item._isAnimate = false;
        if (aReset)
            Reset(item);
    }
}

void TrolleyAnimation::Reset(AnimationItem& aItem) {
    aItem._time = 0.0f;
    aItem._isReverse = false;
    Platform::Transform* target = aItem.target.Get();
    // The time and direction are already reset by now, so an item with no target still gets its
    // state back.
    if (target == nullptr)
        return;
    switch (aItem.style) {
    case Style::Position: target->SetLocalPosition(aItem.from); break;
    case Style::Rotation: target->SetLocalRotation(Platform::Quat::Euler(aItem.from)); break;
    case Style::Scale: target->SetLocalScale(aItem.from); break;
    }
}

void TrolleyAnimation::Apply(AnimationItem& aItem, float aFactor) {
    Platform::Transform* target = aItem.target.Get();
    if (target == nullptr)
        return;
    switch (aItem.style) {
    case Style::Position: target->SetLocalPosition(aItem.from + (aItem.to - aItem.from) * aFactor); break;
    case Style::Rotation:
        target->SetLocalRotation(
            Platform::Quat::LerpUnclamped(Platform::Quat::Euler(aItem.from), Platform::Quat::Euler(aItem.to), aFactor));
        break;
    case Style::Scale: target->SetLocalScale(aItem.from + (aItem.to - aItem.from) * aFactor); break;
    }
}

void TrolleyAnimation::Advance(float aDeltaTime) {
    for (AnimationItem& item : animations) {
        if (!item._isAnimate)
            continue;
        // Time moves first, then the pose is written, then the end is tested, so the step that
        // crosses the duration is still shown.
        item._time += item._isReverse ? -aDeltaTime : aDeltaTime;
        Apply(item, item.curve.Evaluate(Progress(item._time, item.duration)));
        if (item._time < item.duration)
            continue;
        switch (item.loop) {
        case Loop::Once:
            item._isAnimate = false;
            // Holds the time at the end, dropping the overshoot of the last step.
            item._time = item.duration;
            break;
        // The overshoot is dropped: with a duration of 1, a time of 1.02 restarts at 0 and not at
        // 0.02.
        case Loop::Loop: item._time = 0.0f; break;
        case Loop::Pop: item._isReverse = true; break;
        }
    }
}

void TrolleyAnimation::OnFrame() { Advance(Platform::Time::DeltaTime()); }

void TrolleyAnimation::Describe(Platform::TypeBuilder<TrolleyAnimation>& aType) {
    aType.Base<Platform::SceneComponent>().Name("TrolleyAnimation");
    aType.Field("animations", &TrolleyAnimation::animations).Serialized();
}

// --- Trolley ---

void Trolley::EngineItem::Describe(Platform::TypeBuilder<EngineItem>& aType) {
    aType.Name("Trolley.EngineItem");
    aType.Field("kind", &EngineItem::kind).Serialized();
    aType.Field("from", &EngineItem::from).Serialized();
    aType.Field("to", &EngineItem::to).Serialized();
    aType.Field("duration", &EngineItem::duration).Serialized();
    aType.Field("curve", &EngineItem::curve).Serialized();
    aType.Field("sound", &EngineItem::sound).Serialized();
}

void Trolley::LeverItem::Describe(Platform::TypeBuilder<LeverItem>& aType) {
    aType.Name("Trolley.LeverItem");
    aType.Field("kind", &LeverItem::kind).Serialized();
    aType.Field("from", &LeverItem::from).Serialized();
    aType.Field("to", &LeverItem::to).Serialized();
    aType.Field("duration", &LeverItem::duration).Serialized();
    aType.Field("curve", &LeverItem::curve).Serialized();
}

// The sibling components are looked up once here. Each use checks its reference, so a vehicle may
// lack a sound, an audio source, an animation or an action list.
void Trolley::OnWake() {
    _t = &GetTransform();
    _animation = GetComponent<TrolleyAnimation>();
    _sound = GetComponent<SoundPreset>();
    _audio = GetComponent<Platform::AudioSourceComponent>();
    _actionList = GetComponent<ActionList>();
    // A replayed call goes through CallAction again and so passes the same gameplay test. The
    // handler captures this, which is why OnDestroyed has to unsubscribe.
    _pending.Subscribe(PendingCalls::Replay::All, [this](Platform::SceneObject* aCaller, const std::string& aPort,
                                                         const std::string& aArguments) { (void)CallAction(aCaller, aPort, aArguments); });
}

void Trolley::OnDestroyed() { _pending.Unsubscribe(); }

bool Trolley::CallAction(Platform::SceneObject* aCaller, const std::string& aPort, const std::string& aArguments) {
    if (!_pending.IsGameplay()) {
        _pending.Hold(aCaller, aPort, aArguments);
        return true;
    }
    if (TrolleyPorts().IndexOf(aPort) == 0) {
        // The list runs before the toggle, so its actions still see the old engine state. It is
        // given this vehicle's object, not aCaller.
        if (ActionList* list = _actionList.Get())
            list->CallAction(&GetSceneObject());
        BasicAction();
    }
    return true;
}

std::vector<std::string> Trolley::Ports() const { return TrolleyPorts().Names(); }

// Falls back to the object's own transform while _t is not set, as before OnWake.
Platform::Vec3 Trolley::Position() const {
    const Platform::Transform* t = _t.Get();
    return t != nullptr ? t->Position() : GetTransform().Position();
}

void Trolley::BasicAction() {
    if (SoundPreset* sound = _sound.Get())
        sound->MakeSound(SoundId::ActionPrimary, Position());
    // The state changes only here. Calling StartMove or StopMove directly runs the effects but
    // leaves State() as it was, so the next toggle follows the old state.
    if (_vechicleState == VechicleState::EngineOn) {
        _vechicleState = VechicleState::EngineOff;
        StopMove(true);
    } else {
        _vechicleState = VechicleState::EngineOn;
        StartMove(true);
    }
}

// Restarts each ramp of the kind from time 0, even one that is still running. With several
// matching items each plays its own sound.
void Trolley::StartEngines(EngineKind aKind, bool aPlaySound) {
    for (EngineItem& item : engines) {
        if (item.kind != aKind)
            continue;
        // Ramps begin at the present speed instead of the item's from, so toggling halfway through
        // a ramp causes no jump. The value is one field shared by all ramps.
        _initialMotorSpeed = MotorSpeed();
        if (aPlaySound) {
            if (SoundPreset* sound = _sound.Get())
                sound->MakeSound(item.sound, Position());
        }
        item._isActive = true;
        item._time = 0.0f;
    }
}

void Trolley::StartMove(bool aPlaySound) {
    StartEngines(EngineKind::Start, aPlaySound);
    if (Platform::AudioSourceComponent* audio = _audio.Get())
        audio->Play();
    if (Platform::ParticleSystem* exhaust = exhaustEffect.Get())
        exhaust->Play();
    // No reset, but a random time, so the idle parts do not all begin at the same phase.
    if (TrolleyAnimation* animation = _animation.Get())
        animation->PlayAnimation(TrolleyAnimation::Kind::EngineIdle, false, true);
    StartLevers(EngineKind::Start);
}

void Trolley::StopMove(bool aPlaySound) {
    StartEngines(EngineKind::Stop, aPlaySound);
    for (EngineItem& item : engines) {
        // Left active, a Start ramp would go on writing the same motors as the Stop ramp on each
        // step, and the later item in the list would win.
        if (item.kind != EngineKind::Stop)
            item._isActive = false;
    }
    if (Platform::AudioSourceComponent* audio = _audio.Get())
        audio->Stop();
    if (Platform::ParticleSystem* exhaust = exhaustEffect.Get())
        exhaust->Stop();
    if (TrolleyAnimation* animation = _animation.Get())
        animation->StopAnimation(TrolleyAnimation::Kind::EngineIdle, false);
    StartLevers(EngineKind::Stop);
}

void Trolley::StartLevers(EngineKind aKind) {
    for (LeverItem& item : leverAnimations) {
        // Items of the other kind are switched off here, since all swings write the same pivot.
        item._isActive = item.kind == aKind;
        if (item._isActive)
            item._time = 0.0f;
    }
}

void Trolley::Advance(float aDeltaTime) {
    for (EngineItem& item : engines) {
        if (!item._isActive)
            continue;
        item._time += aDeltaTime;
        // With a start speed of 200, to at 1000, a duration of 2 and a linear curve, 0.5 s gives a
        // factor of 0.25 and a speed of 400. Each active ramp writes every motor, so the last one
        // in the list decides.
        SetMotorSpeed(Kelmont::KelMath::Lerp(_initialMotorSpeed, item.to, item.curve.Evaluate(Progress(item._time, item.duration))));
        // Tested after the write, so the crossing step is applied and a zero-duration ramp still
        // acts once before it ends.
        item._isActive = item._time < item.duration;
    }
    for (LeverItem& item : leverAnimations) {
        if (!item._isActive)
            continue;
        item._time += aDeltaTime;
        // Always starts at the item's own from, unlike the motor ramps, so the lever takes that
        // angle whatever its present one is.
        SetLeverAngle(Kelmont::KelAngle::LerpDeg(item.from, item.to, item.curve.Evaluate(Progress(item._time, item.duration))));
        item._isActive = item._time < item.duration;
    }
}

void Trolley::OnFrame() { Advance(Platform::Time::DeltaTime()); }

// Only the first entry is asked, and an empty reference there gives 0 even if later motors exist.
// The live joint is preferred to the component's stored value.
float Trolley::MotorSpeed() const {
    if (motors.empty())
        return 0.0f;
    Platform::WheelJoint2DComponent* wheel = motors.front().Get();
    if (wheel == nullptr)
        return 0.0f;
    if (Platform::WheelJoint2D* joint = wheel->Wheel())
        return joint->Motor().MotorSpeed;
    return wheel->motorSpeed;
}

void Trolley::SetMotorSpeed(float aSpeed) {
    for (const auto& motor : motors) {
        Platform::WheelJoint2DComponent* wheel = motor.Get();
        if (wheel == nullptr)
            continue;
        // The component is written as well as the joint, so the speed is kept, and MotorSpeed can
        // read it back, while no joint exists.
        wheel->motorSpeed = aSpeed;
        wheel->useMotor = true;
        if (Platform::WheelJoint2D* joint = wheel->Wheel())
            joint->SetMotorSpeed(aSpeed).SetUseMotor(true);
    }
}

void Trolley::SetLeverAngle(float aDegrees) {
    if (Platform::Transform* pivot = leverPivot.Get())
        pivot->SetLocalRotation(Platform::Quat::Euler(0.0f, 0.0f, aDegrees));
}

void Trolley::OnCollisionEnter2D(const Platform::Collision2D& aCollision) {
    Platform::SceneObject* object = Platform::Physics2D::ObjectOf(aCollision.Collider);
    // The null test must come first, as the layer is read from the object.
    if (object == nullptr || !destroyMask.Contains(object->GetLayer()) || aCollision.RelativeVelocity.Length() <= kKillSpeed)
        return;
    // Objects without health are ignored, and those already at 0 are not logged or set again on
    // further contacts.
    if (Health* health = object->GetComponent<Health>(); health != nullptr && health->Value() > 0.0f) {
        Kelmont::K::Verbose("`" + GetName() + "` runs over `" + object->GetName() + "`.", GetName(), this);
        health->SetValue(0.0f);
    }
}

void Trolley::Describe(Platform::TypeBuilder<Trolley>& aType) {
    aType.Base<InteractiveBehaviour>().Name("Trolley");
    aType.Field("destroyMask", &Trolley::destroyMask).Serialized();
    aType.Field("exhaustEffect", &Trolley::exhaustEffect).Serialized();
    aType.Field("leverPivot", &Trolley::leverPivot).Serialized();
    aType.Field("leverAnimations", &Trolley::leverAnimations).Serialized();
    aType.Field("motors", &Trolley::motors).Serialized();
    aType.Field("engines", &Trolley::engines).Serialized();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::TrolleyAnimation)
PLATFORM_REGISTER_TYPE(Vexmire::Trolley)
