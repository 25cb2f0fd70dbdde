/*
 * Opens and closes a dispenser by driving two hinge motors in opposite directions, with light,
 * dust and sound alongside. CallAction either acts at once ("Open", "Close") or arms timers
 * ("Default"), and OnFrame passes the frame time to Advance, which counts them down. Open, Close
 * and Advance share _state, which goes from Close to Opening to Closing and back.
 */
#include "game/level/InteractiveShopDispenser.h"

#include "game/core/sound/SoundPreset.h"
#include "game/level/AnimationHelpers.h"
#include "game/level/InteractivePorts.h"
#include "platform/core/Time.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/JointComponents2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {
namespace {

// CallAction switches on these positions, so the order must match its cases.
const PortList& DispenserPorts() {
    static const PortList ports{"Default", "Open", "Close"};
    return ports;
}

void SetMotor(Platform::HingeJoint2DComponent* aJoint, float aSpeed) {
    if (aJoint == nullptr)
        return;
    // Stored on the component and also passed to the live hinge when there is one, so a running
    // motor changes speed at once.
    aJoint->motorSpeed = aSpeed;
    if (Platform::HingeJoint2D* hinge = aJoint->Hinge())
        hinge->SetMotorSpeed(aSpeed);
}

} // namespace

void InteractiveShopDispenser::OnWake() {
    _colorAnimation = GetComponent<ColorAnimation>();
    _rotateAnimation = GetComponent<RotationAnimation>();
    _sounds = GetComponent<SoundPreset>();
    _state = DispenserState::Close;
    UpdateVisual(false);
}

void InteractiveShopDispenser::OnFrame() { Advance(Platform::Time::DeltaTime()); }

std::vector<std::string> InteractiveShopDispenser::Ports() const { return DispenserPorts().Names(); }

bool InteractiveShopDispenser::CallAction(Platform::SceneObject* /*aCaller*/, const std::string& aPort, const std::string& /*aArguments*/) {
    switch (DispenserPorts().IndexOfHash(aPort)) {
    case 0:
        // Another "Default" call restarts both delays, so repeated calls put off an opening that
        // is still waiting.
        _closeDelay = kCloseDelay;
        _openWait = true;
        _openDelay = kOpenDelay;
        // The light comes on with the call, ahead of the doors, which wait for kOpenDelay.
        if (IsShut() && !_isLightOn)
            UpdateVisual(true);
        break;
    case 1:
        // Arms no close timer, unlike "Default".
        if (IsShut()) {
            UpdateVisual(true);
            Open();
        }
        break;
    case 2:
        if (!IsShut())
            Close();
        break;
    default: break;
    }
    return true;
}

void InteractiveShopDispenser::Advance(float aDeltaTime) {
    if (_openWait) {
        _openDelay -= aDeltaTime;
        if (_openDelay <= 0.0f) {
            _openWait = false;
            _autoClose = true;
            // If it is not shut, only the automatic close is armed, with no second sound or dust.
            if (IsShut())
                Open();
        }
    }
    // Runs in the same step as the block above, so the step that ends the open wait already takes
    // its time off the close delay.
    if (_autoClose) {
        _closeDelay -= aDeltaTime;
        if (_closeDelay <= 0.0f) {
            _autoClose = false;
            Close();
        }
    }
    // Close sets this state and its delay; until the delay runs out the dispenser counts as
    // Closing, not Close.
    if (_state == DispenserState::Closing) {
        _lightOffDelay -= aDeltaTime;
        if (_lightOffDelay <= 0.0f) {
            _state = DispenserState::Close;
            UpdateVisual(!_isLightOn);
        }
    }
}

void InteractiveShopDispenser::SetMotors(float aLeft, float aRight) {
    SetMotor(leftJoint.Get(), aLeft);
    SetMotor(rightJoint.Get(), aRight);
}

void InteractiveShopDispenser::Open() {
    // The signs are opposite so the two sides turn against each other: a speed of 100 gives 100
    // and -100 here, and Close reverses both.
    SetMotors(speed, -speed);
    _state = DispenserState::Opening;
    if (auto* sounds = _sounds.Get())
        sounds->MakeSound(SoundId::ActionPrimary);
    // Either dust system may be unset; the other still plays.
    for (auto* dust : {dustLeft.Get(), dustRight.Get()}) {
        if (dust != nullptr)
            dust->Play();
    }
    if (auto* color = _colorAnimation.Get())
        color->Play(AnimationStateKind::On);
}

void InteractiveShopDispenser::Close() {
    SetMotors(-speed, speed);
    _state = DispenserState::Closing;
    _lightOffDelay = kLightOffDelay;
    if (auto* color = _colorAnimation.Get())
        color->Play(AnimationStateKind::Off);
}

void InteractiveShopDispenser::UpdateVisual(bool aLightOn) {
    _isLightOn = aLightOn;
    auto* color = _colorAnimation.Get();
    if (aLightOn) {
        if (color != nullptr)
            color->Play(AnimationStateKind::Show);
        if (auto* rotate = _rotateAnimation.Get())
            rotate->Play();
    } else if (color != nullptr) {
        // The callback keeps a copy of the reference, not this, and resolves it on completion, so
        // a rotation that has gone is skipped. The rotation goes on until "Hide" has finished.
        const Platform::Ref<RotationAnimation> rotate = _rotateAnimation;
        color
            ->OnComplete([rotate](Platform::SceneComponent&) {
                if (auto* spin = rotate.Get())
                    spin->Stop();
            })
            .Play(AnimationStateKind::Hide);
    } else if (auto* rotate = _rotateAnimation.Get()) {
        // With no colour animation there is no completion to wait for, so the rotation stops at
        // once.
        rotate->Stop();
    }
}

void InteractiveShopDispenser::Describe(Platform::TypeBuilder<InteractiveShopDispenser>& aType) {
    aType.Base<InteractiveBehaviour>().Name("InteractiveShopDispenser");
    // Only the joints, the dust systems and the speed are serialised; the animations and sounds
    // are found in OnWake.
    aType.Field("leftJoint", &InteractiveShopDispenser::leftJoint).Serialized();
    aType.Field("rightJoint", &InteractiveShopDispenser::rightJoint).Serialized();
    aType.Field("dustLeft", &InteractiveShopDispenser::dustLeft).Serialized();
    aType.Field("dustRight", &InteractiveShopDispenser::dustRight).Serialized();
    aType.Field("speed", &InteractiveShopDispenser::speed).Serialized();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::InteractiveShopDispenser)
