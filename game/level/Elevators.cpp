/*
 * Moves elevator cars between named stops by running joint motors. A call arrives at `CallAction`,
 * is held back outside gameplay, and otherwise leads to `MoveToFloor`, which chooses the target,
 * and `StartMove`, which runs the motor; `OnFrame` then watches the distance, brakes and stops the
 * car. The base class owns this sequence and its state, while the vertical and horizontal classes
 * supply the axis, stops, motor and visuals. `_floor` names the target as soon as a move is
 * ordered, not the stop the car is passing.
 */
#include "game/level/Elevators.h"

#include <cmath>

#include "framework/log/K.h"
#include "game/core/sound/SoundPreset.h"
#include "game/creatures/ObjectPart.h"
#include "game/level/ActionList.h"
#include "game/level/ElevatorLimit.h"
#include "game/level/InteractivePorts.h"
#include "game/player/combat/Health.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/Quat.h"
#include "platform/core/Time.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/Body2DComponent.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/JointComponents2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Vexmire {
namespace {

constexpr float kNearTarget = 0.3f; // a press this close to the target carries on past it
// Within this distance of the target an order counts as fulfilled without starting the motor.
constexpr float kAlreadyThere = 0.075f;
// Smaller than the brake zone, so that a car normally slows down before it is stopped.
constexpr float kArrived = 0.025f;
constexpr float kBrakeZone = 0.3f;
constexpr float kStuckSpeed = 0.1f;
// Time a car gets to pick up speed from rest before a low speed counts as being blocked.
constexpr float kStuckTime = 0.5f;

const PortList& ElevatorPorts() {
    // The order is tied to the switch in `CallAction`: index 0 is "Default", index 1 is "MoveTo".
    static const PortList ports{"Default", "MoveTo"};
    return ports;
}

// The faces and lights of a `states` table for aDirection: the last matching entry's face on the
// button, its light shown; every other entry's light hidden.
template <class TState, class TDir>
void ShowStates(std::vector<TState>& aStates, TDir aDirection, Platform::SpriteRenderer* aButton) {
    for (TState& state : aStates) {
        const bool match = state.direction == aDirection;
        if (match && aButton != nullptr)
            aButton->SetSprite(state.sprite);
        if (Platform::SpriteRenderer* light = state.lightEffect.Get())
            light->GetSceneObject().SetActive(match);
    }
}

template <class TState>
void HideStates(std::vector<TState>& aStates) {
    // Only the lights are touched; the button's face is set separately by `TurnLightOff`.
    for (TState& state : aStates) {
        if (Platform::SpriteRenderer* light = state.lightEffect.Get())
            light->GetSceneObject().SetActive(false);
    }
}

} // namespace

// --- ElevatorBase ---

void VerticalElevator::ButtonState::Describe(Platform::TypeBuilder<ButtonState>& aType) {
    aType.Name("VerticalElevator.ButtonState");
    DescribeFields(aType);
}

void HorizontalElevator::ButtonState::Describe(Platform::TypeBuilder<ButtonState>& aType) {
    aType.Name("HorizontalElevator.ButtonState");
    DescribeFields(aType);
}

// `Stops` must already work when this runs, so the subclasses look up their stop list first. The
// fallback name serves a car that wakes between stops; it matters because `GoOn` finds neighbours
// by name, not by position.
void ElevatorBase::WakeCommon(const std::string& aFallbackFloor, PendingCalls::Replay aReplay) {
    _t = &GetTransform();
    _sound = GetComponent<SoundPreset>();
    _body = GetComponent<Platform::Body2DComponent>();
    _audio = GetComponent<Platform::AudioSourceComponent>();
    _actionList = GetComponent<ActionList>();
    const StopList* stops = Stops();
    _floor = stops != nullptr ? stops->GetCurrentFloor(AxisPosition()) : std::string();
    if (_floor.empty())
        _floor = aFallbackFloor;
    if (stops == nullptr)
        Kelmont::K::Warning("`" + GetName() + "` has no list of stops beside it; it cannot move.", "Elevator", this);
    // The callback captures `this`, which is why `OnDestroyed` has to unsubscribe. Replayed calls
    // come back through `CallAction` and take the same route as direct ones.
    _pending.Subscribe(aReplay, [this](Platform::SceneObject* aCaller, const std::string& aPort, const std::string& aArguments) {
        (void)CallAction(aCaller, aPort, aArguments);
    });
    // The order gives the resting look: the state for the direction is applied first, then the off
    // face and hidden lights replace it. Reversed, an idle car would appear lit.
    ShowButton();
    TurnLightOff();
}

void ElevatorBase::OnDestroyed() { _pending.Unsubscribe(); }

// True means the call was taken, not that the car moves: held calls, unknown ports and unknown
// floors return it too.
bool ElevatorBase::CallAction(Platform::SceneObject* aCaller, const std::string& aPort, const std::string& aArguments) {
    if (!_pending.IsGameplay()) {
        _pending.Hold(aCaller, aPort, aArguments);
        return true;
    }
    switch (ElevatorPorts().IndexOf(aPort)) {
    case 0:
        // "Default" runs the action list at the press, and the list runs again on arrival.
        // "MoveTo" runs it only on arrival.
        RunList();
        BasicAction();
        break;
    case 1: MoveToFloor(aArguments); break;
    default: break;
    }
    return true;
}

std::vector<std::string> ElevatorBase::Ports() const { return ElevatorPorts().Names(); }

Platform::Vec3 ElevatorBase::CarPosition() const {
    const Platform::Transform* t = _t.Get();
    // Before waking there is no cached transform and the position reads as the origin.
    return t != nullptr ? t->Position() : Platform::Vec3();
}

void ElevatorBase::RunList() {
    // The list receives the elevator itself as its caller, not whoever used the elevator.
    if (ActionList* list = _actionList.Get())
        list->CallAction(&GetSceneObject());
}

// Goes on to the neighbour on the chosen side, or turns round at the end of the list. With stops
// A, B, C and `_floor` B, going after leads to C; from C, which has nothing after it, the car
// returns to B. `aStopFirst` makes a list without neighbours do nothing instead of passing "" on.
void ElevatorBase::GoOn(bool aAfter, bool aStopFirst) {
    const StopList* stops = Stops();
    if (stops == nullptr)
        return;
    const bool hasSame = aAfter ? stops->HasAfter(_floor) : stops->HasBefore(_floor);
    const bool hasOther = aAfter ? stops->HasBefore(_floor) : stops->HasAfter(_floor);
    const std::string same = aAfter ? stops->GetAfter(_floor) : stops->GetBefore(_floor);
    const std::string other = aAfter ? stops->GetBefore(_floor) : stops->GetAfter(_floor);
    if (hasSame) {
        MoveToFloor(same);
    } else if (hasOther || !aStopFirst) {
        MoveToFloor(other); // a stopped car at a stop without neighbours warns with ""
    }
}

// A stopped car continues in its last direction. For a moving car the distance to the target
// decides. Take stops A, B, C at 0, 4 and 8 and a car going from A to B: a press at 2 is still 2
// away from the target and sends it back to A, while a press at 3.8 is within 0.3 and sends it on
// to C.
void ElevatorBase::BasicAction() {
    if (SoundPreset* sound = _sound.Get())
        sound->MakeSound(SoundId::ActionPrimary, CarPosition());
    const bool after = IsAfterSide();
    if (!_isActive) {
        GoOn(after, false);
        return;
    }
    const StopList* stops = Stops();
    if (stops == nullptr)
        return;
    if (std::fabs(AxisPosition() - _moveToPoint) <= kNearTarget) {
        GoOn(after, true); // carry on past the target, or turn back at the end of the line
    } else if (after ? stops->HasBefore(_floor) : stops->HasAfter(_floor)) {
        // `_floor` is already the target here, so this is the target's neighbour on the opposite
        // side. That is the stop the car left only if the move was between adjacent stops.
        MoveToFloor(after ? stops->GetBefore(_floor) : stops->GetAfter(_floor)); // back the other way
    }
}

void ElevatorBase::MoveToFloor(const std::string& aName) {
    // `StartMove` ignores a car that is active, so the running move must end first or the motor
    // would keep its old speed. This is silent, because the car has not arrived. It also precedes
    // the lookup: an unknown name leaves the car halted, with `_floor` unchanged.
    if (_isActive)
        StopMove(false);
    const StopList* stops = Stops();
    const FloorItem* floor = stops != nullptr ? stops->Find(aName) : nullptr;
    if (floor == nullptr) {
        Kelmont::K::Warning(MissingStationText(aName), GetName(), this);
        return;
    }
    // Name and point change together and before the distance check, so an order to the place where
    // the car already stands still updates the current floor.
    _floor = floor->name;
    _moveToPoint = floor->point;
    const float position = AxisPosition();
    // For example, a car at 4.05 ordered to 4.0 is 0.05 away: it runs the list as if it had just
    // arrived.
    if (std::fabs(position - _moveToPoint) <= kAlreadyThere) {
        RunList();
        return;
    }
    StartMove(AfterSideFor(_moveToPoint, position));
    PlayStartEffects();
}

void ElevatorBase::StartMove(bool aAfter) {
    if (_isActive)
        return;
    SetMotorSpeed(StartSpeed(aAfter));
    // The side is set before `ShowButton`, which picks the face and light by direction.
    SetAfterSide(aAfter);
    ShowButton();
    // Clearing the brake flag makes `OnFrame` record a fresh brake start, and zeroing the time
    // below restarts the grace period of the blocked check.
    _isBreaking = false;
    _isActive = true;
    _activeTime = 0.0f;
    OnStarted();
    if (Platform::AudioSourceComponent* audio = _audio.Get())
        audio->Play();
}

// On an idle car this only clears the brake flag, so repeated calls make no sound and write no
// log. `_floor` is kept, which lets the next press continue from that stop. The sound is for
// arrivals; a change of target stops the car without it.
void ElevatorBase::StopMove(bool aPlaySound) {
    _isBreaking = false;
    if (!_isActive)
        return;
    SetMotorSpeed(0.0f);
    _isActive = false;
    if (Platform::AudioSourceComponent* audio = _audio.Get())
        audio->Stop();
    TurnLightOff();
    Kelmont::K::Verbose("`" + GetName() + "` stops at `" + _floor + "`.", GetName(), this);
    if (aPlaySound) {
        if (SoundPreset* sound = _sound.Get())
            sound->MakeSound(SoundId::ActionSecondary, CarPosition());
    }
}

void ElevatorBase::TurnLightOff() {
    if (Platform::SpriteRenderer* face = button.Get())
        face->SetSprite(turnOffSprite);
    // Done even without a button, as the lights are separate objects.
    HideLights();
}

void ElevatorBase::OnFrame() {
    if (!_isActive)
        return;
    const float delta = Platform::Time::DeltaTime();
    _activeTime += delta;
    const float position = AxisPosition();
    // The distance has no sign, so one set of thresholds serves both directions of travel.
    const float distance = std::fabs(position - _moveToPoint);
    if (distance <= kArrived) {
        // The car is stopped before the list runs, so an action that calls this elevator again
        // finds it idle and can start a new move.
        StopMove(true);
        RunList();
    } else if (distance <= kBrakeZone) {
        // The start of braking is recorded once per move. Taken every frame, the reduced speed
        // would be reduced again and the curve would lose its meaning.
        if (!_isBreaking) {
            _initialBrake = position;
            _initialMotorSpeed = MotorSpeed();
            _isBreaking = true;
        }
        const float span = _moveToPoint - _initialBrake;
        // Progress from the start of braking to the target; both differences change sign with the
        // direction, so the ratio does not. With target 4 and braking from 3.7, position 3.85
        // gives 0.15 / 0.3 = 0.5. A car past the target gives more than 1. The zero check guards
        // the division.
        const float t = span != 0.0f ? (position - _initialBrake) / span : 1.0f;
        const float k = stopCurve.Evaluate(t);
        // The curve's value is the share of speed taken away: 0 leaves the recorded speed, 1 stops
        // the motor. A negative speed shrinks towards 0 in the same way.
        SetMotorSpeed(_initialMotorSpeed * (1.0f - k));
        OnBraking(k);
    } else if (std::fabs(AxisVelocity()) < kStuckSpeed && _activeTime > kStuckTime) {
        StopMove(true); // blocked: it counts as arrived, and keeps the target's name
        RunList();
    }
    // Also runs in the frame in which the car has just been stopped.
    OnMoveStep(delta);
}

void ElevatorBase::Describe(Platform::TypeBuilder<ElevatorBase>& aType) {
    aType.Base<InteractiveBehaviour>();
    aType.Field("button", &ElevatorBase::button).Serialized();
    aType.Field("turnOffSprite", &ElevatorBase::turnOffSprite).Serialized();
    aType.Field("stopCurve", &ElevatorBase::stopCurve).Serialized();
}

// --- VerticalElevator ---

void VerticalElevator::OnWake() {
    // Must come before `WakeCommon`, which reads the stops to find the current floor.
    _limit = GetComponent<ElevatorLimit>();
    // A car waking between stops has no floor name here, as the fallback is empty.
    WakeCommon("", PendingCalls::Replay::FirstOnly);
    PlaceAnchor();
}

// The slider is joined to the world at the anchor's height, on the car's own vertical line, so
// its translation is the car's height above the anchor: o at the car's start, and the floors'
// heights map to o + (point - y).
void VerticalElevator::PlaceAnchor() {
    const ElevatorLimit* limit = _limit.Get();
    Platform::Transform* anchorTransform = anchor.Get();
    Platform::SliderJoint2DComponent* slider = sliderJoint.Get();
    if (limit == nullptr || slider == nullptr) {
        Kelmont::K::Warning("`" + GetName() + "` lacks its ElevatorLimit or its slider joint; the car is not set up.", "VerticalElevator",
                            this);
        return;
    }
    // The position at waking is the base for the limits below, so this must run before the car
    // moves.
    const Platform::Vec3 position = GetTransform().Position();
    // Taking off the car's position cancels the parent's offset, so an anchor that is an
    // unrotated, unscaled child of the car lands at `anchorOffset` in world space.
    if (anchorTransform != nullptr)
        anchorTransform->SetLocalPosition({limit->anchorOffset.x - position.x, limit->anchorOffset.y - position.y, 0.0f});
    // Example: a car at height 5 with the anchor at -0.25 gives o = 5.25. Floors at 5 and 1 then
    // give limits 5.25 + (1 - 5) = 1.25 and 5.25 + (5 - 5) = 5.25. The same o is used for the
    // connected anchor below, so the limits and the joint's zero point agree.
    const float o = std::fabs(limit->anchorOffset.y - position.y);
    const Platform::JointLimits2D limits{o + (limit->LowerLimit() - position.y), o + (limit->UpperLimit() - position.y)};
    // At 90 degrees the slider's axis points up, so a larger translation means a higher car.
    slider->angle = 90.0f;
    slider->useMotor = true;
    slider->useLimits = true;
    slider->lowerTranslation = limits.Min;
    slider->upperTranslation = limits.Max;
    // Switched off so that the connected anchor computed below is used instead of an automatic
    // one.
    slider->autoConfigureConnectedAnchor = false;
    slider->anchor = {};
    slider->connectedAnchor = {position.x, position.y - o};
    // The component's fields alone would not reach a joint that already exists, so it is given the
    // same values directly.
    if (Platform::Joint2D* made = slider->TryJoint()) {
        made->SetConnectedAnchor(slider->connectedAnchor);
        made->SetAnchor({});
        slider->Slider()->SetAngle(slider->angle).SetLimits(limits).SetUseLimits(true).SetUseMotor(true);
    }
}

float VerticalElevator::MotorSpeed() const {
    Platform::SliderJoint2DComponent* slider = sliderJoint.Get();
    if (slider == nullptr)
        return 0.0f;
    // The live joint is preferred; the component's value stands in while there is no joint.
    // `OnFrame` takes the speed at the start of braking from here.
    if (Platform::SliderJoint2D* joint = slider->Slider())
        return joint->Motor().MotorSpeed;
    return slider->motorSpeed;
}

void VerticalElevator::SetMotorSpeed(float aSpeed) {
    Platform::SliderJoint2DComponent* slider = sliderJoint.Get();
    if (slider == nullptr)
        return;
    // Component and joint are written together, so `MotorSpeed` gives the same answer from either.
    slider->motorSpeed = aSpeed;
    if (Platform::SliderJoint2D* joint = slider->Slider())
        joint->SetMotorSpeed(aSpeed);
}

const StopList* VerticalElevator::Stops() const { return _limit.Get(); }

float VerticalElevator::AxisPosition() const { return CarPosition().y; }

float VerticalElevator::AxisVelocity() const {
    Platform::Body2DComponent* body = _body.Get();
    // Without a body the speed reads as 0, which `OnFrame` treats as standing still: outside the
    // brake zone such a car counts as blocked after 0.5 s.
    return body != nullptr && body->TryBody() != nullptr ? body->TryBody()->Velocity().y : 0.0f;
}

std::string VerticalElevator::MissingStationText(const std::string& aName) const {
    return "Station `" + aName + "` not exists for `" + GetName() + " helevator!";
}

void VerticalElevator::PlayStartEffects() {
    if (Platform::ParticleSystem* sparks = sparkEffect.Get())
        sparks->Play();
}

void VerticalElevator::OnMoveStep(float aDeltaTime) {
    Platform::Transform* gear = gearTransform.Get();
    if (gear == nullptr)
        return;
    // The gear turns one way going down and the other way otherwise. At a `_gearAngularVelocity`
    // of 90, a frame of 0.02 s turns it by 1.8 degrees.
    const float sign = currentDir == ElevatorDir::Down ? 1.0f : -1.0f;
    const Platform::Vec3 euler = gear->LocalEulerAngles();
    gear->SetLocalRotation(Platform::Quat::Euler(euler.x, euler.y, euler.z + sign * _gearAngularVelocity * aDeltaTime));
}

void VerticalElevator::ShowButton() { ShowStates(states, currentDir, button.Get()); }

void VerticalElevator::HideLights() { HideStates(states); }

// Two reactions to a contact: going down, a touch inside the reverse area acts like a press of the
// button; otherwise a hard enough contact kills what the car hits. The first returns early, so an
// object that turns the car back is not harmed by the same contact.
void VerticalElevator::OnCollisionEnter2D(const Platform::Collision2D& aCollision) {
    Platform::SceneObject* object = Platform::Physics2D::ObjectOf(aCollision.Collider);
    if (object == nullptr)
        return;
    const int layer = object->GetLayer();
    if (enableReverse && reverseMask.Contains(layer) && currentDir == ElevatorDir::Down) {
        if (const Platform::ContactPoint2D* contact = aCollision.FirstContact()) {
            const Platform::Vec3 position = CarPosition();
            const float cx = position.x + reverseAreaOffset.x;
            const float cy = position.y + reverseAreaOffset.y;
            // The area is centred on the car plus its offset, hence the half sizes: a width of 2
            // accepts contacts up to 1 to either side, edges included. Only the first contact
            // point is tested.
            if (std::fabs(contact->Point.x - cx) <= reverseAreaSize.x * 0.5f &&
                std::fabs(contact->Point.y - cy) <= reverseAreaSize.y * 0.5f) {
                (void)CallAction(&GetSceneObject(), "Default", "");
                RunList();
                return;
            }
        }
    }
    // The threshold leaves light contacts without effect: a relative vertical speed of exactly
    // 0.25 does nothing.
    if (destroyMask.Contains(layer) && aCollision.RelativeVelocity.y > 0.25f) {
        // Objects without health are passed over, and one already at 0 is not killed a second
        // time.
        if (Health* health = ObjectPart::HealthOf(object); health != nullptr && health->Value() > 0.0f) {
            Kelmont::K::Verbose("`" + GetName() + "` comes down on `" + object->GetName() + "`.", GetName(), this);
            health->SetValue(0.0f);
        }
    }
}

void VerticalElevator::Describe(Platform::TypeBuilder<VerticalElevator>& aType) {
    aType.Base<ElevatorBase>().Name("VerticalElevator");
    aType.Field("currentDir", &VerticalElevator::currentDir).Serialized();
    aType.Field("enableReverse", &VerticalElevator::enableReverse).Serialized();
    aType.Field("reverseMask", &VerticalElevator::reverseMask).Serialized();
    aType.Field("destroyMask", &VerticalElevator::destroyMask).Serialized();
    aType.Field("reverseAreaOffset", &VerticalElevator::reverseAreaOffset).Serialized();
    aType.Field("reverseAreaSize", &VerticalElevator::reverseAreaSize).Serialized();
    aType.Field("states", &VerticalElevator::states).Serialized();
    aType.Field("gearTransform", &VerticalElevator::gearTransform).Serialized();
    aType.Field("gearAngularVelocity", &VerticalElevator::gearAngularVelocity).Serialized();
    aType.Field("sparkEffect", &VerticalElevator::sparkEffect).Serialized();
    aType.Field("sliderJoint", &VerticalElevator::sliderJoint).Serialized();
    aType.Field("anchor", &VerticalElevator::anchor).Serialized();
}

// --- HorizontalElevator ---

void HorizontalElevator::MotorItem::Describe(Platform::TypeBuilder<MotorItem>& aType) {
    aType.Name("HorizontalElevator.MotorItem");
    aType.Field("joint", &MotorItem::joint).Serialized();
    aType.Field("effect", &MotorItem::effect).Serialized();
}

void HorizontalElevator::OnWake() {
    // The stop list must be known before `WakeCommon` looks for the current floor. `defaultFloor`
    // is used only if the car wakes away from every stop.
    _limit = GetComponent<HelevatorLimit>();
    WakeCommon(defaultFloor, PendingCalls::Replay::All);
}

float HorizontalElevator::MotorSpeed() const {
    // The first motor stands for them all, since `SetMotorSpeed` gives each the same speed.
    // Without motors, or with no joint in the first entry, the speed reads as 0.
    if (motors.empty())
        return 0.0f;
    Platform::HingeJoint2DComponent* hinge = motors.front().joint.Get();
    if (hinge == nullptr)
        return 0.0f;
    if (Platform::HingeJoint2D* joint = hinge->Hinge())
        return joint->Motor().MotorSpeed;
    return hinge->motorSpeed;
}

void HorizontalElevator::SetMotorSpeed(float aSpeed) {
    for (MotorItem& motor : motors) {
        Platform::HingeJoint2DComponent* hinge = motor.joint.Get();
        if (hinge == nullptr)
            continue;
        hinge->motorSpeed = aSpeed;
        // The motor stays on even at speed 0, so a stopped car is held by its motors instead of
        // rolling freely.
        hinge->useMotor = true;
        if (Platform::HingeJoint2D* joint = hinge->Hinge())
            joint->SetMotorSpeed(aSpeed).SetUseMotor(true);
    }
}

const StopList* HorizontalElevator::Stops() const { return _limit.Get(); }

float HorizontalElevator::AxisPosition() const { return CarPosition().x; }

float HorizontalElevator::AxisVelocity() const {
    Platform::Body2DComponent* body = _body.Get();
    // As with the vertical car, a missing body reads as standing still.
    return body != nullptr && body->TryBody() != nullptr ? body->TryBody()->Velocity().x : 0.0f;
}

std::string HorizontalElevator::MissingStationText(const std::string& aName) const {
    return "Station `" + aName + "` not exists for `" + GetName() + "` elevator!";
}

void HorizontalElevator::PlayStartEffects() {
    for (MotorItem& motor : motors) {
        if (Platform::ParticleSystem* effect = motor.effect.Get())
            effect->Play();
    }
}

void HorizontalElevator::ShowButton() { ShowStates(states, currentDir, button.Get()); }

void HorizontalElevator::HideLights() { HideStates(states); }

void HorizontalElevator::Describe(Platform::TypeBuilder<HorizontalElevator>& aType) {
    aType.Base<ElevatorBase>().Name("HorizontalElevator");
    aType.Field("currentDir", &HorizontalElevator::currentDir).Serialized();
    aType.Field("defaultFloor", &HorizontalElevator::defaultFloor).Serialized();
    aType.Field("states", &HorizontalElevator::states).Serialized();
    aType.Field("motorSpeed", &HorizontalElevator::motorSpeed).Serialized();
    aType.Field("motors", &HorizontalElevator::motors).Serialized();
}

} // namespace Vexmire

// Only the two concrete elevators are registered here; the shared base is described as their
// parent type.
PLATFORM_REGISTER_TYPE(Vexmire::VerticalElevator)
PLATFORM_REGISTER_TYPE(Vexmire::HorizontalElevator)
