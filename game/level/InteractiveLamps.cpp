/*
 * Turns a named port into on or off and lets each switchable object show the result in its own
 * way. `InteractiveSwitchable::CallAction` checks the activity, resolves the port and calls the
 * virtual `Switch`, with `IsOn` supplying the state to reverse. The indicator plays animations,
 * the light swaps its sprite and plays a colour animation, and the wall changes its collider. The
 * two lamps ignore a request for the state they already hold, while the wall applies it again.
 */
#include "game/level/InteractiveLamps.h"

#include "framework/log/K.h"
#include "game/level/AnimationHelpers.h"
#include "game/level/InteractivePorts.h"
#include "game/level/LevelStateTable.h"
#include "platform/physics/ShapeComponents2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {
namespace {

const PortList& SwitchPorts() {
    // The order matters: positions 0, 1 and 2 are the cases in `CallAction`.
    static const PortList ports{"Default", "On", "Off"};
    return ports;
}

} // namespace

bool InteractiveSwitchable::CallAction(Platform::SceneObject* aCaller, const std::string& aPort, const std::string& aArguments) {
    (void)aCaller;
    (void)aArguments;
    if (!Activity::MayAct(*this, ActivityRule::Standard))
        return false;
    switch (SwitchPorts().IndexOf(aPort)) {
    case 0: Switch(!IsOn()); break;
    case 1: Switch(true); break;
    case 2: Switch(false); break;
    // An unknown port switches nothing, yet the call still goes on to `Accepted` and counts as
    // taken.
    default: break;
    }
    return Activity::Accepted(*this, ActivityRule::Standard);
}

std::vector<std::string> InteractiveSwitchable::Ports() const { return SwitchPorts().Names(); }

void InteractiveDoorIndicator::OnWake() {
    _colorAnimation = GetComponent<ColorAnimation>();
    _rotateAnimation = GetComponent<RotationAnimation>();
}

void InteractiveDoorIndicator::SetState(State aState) {
    // The state starts as Off, so an Off request before the first On plays nothing.
    if (aState == _state)
        return;
    _state = aState;
    auto* color = _colorAnimation.Get();
    if (aState == State::Off) {
        if (color != nullptr) {
            // The callback runs later, so it holds a reference to the spin and tests it then.
            // Stopping on completion keeps the lamp turning while it hides.
            Platform::Ref<RotationAnimation> rotation = _rotateAnimation;
            color->Play(AnimationStateKind::Hide).OnComplete([rotation](Platform::SceneComponent&) {
                if (auto* spin = rotation.Get())
                    spin->Stop();
            });
        } else if (auto* spin = _rotateAnimation.Get()) {
            // With no colour animation there is nothing to wait for, so the spin stops at once.
            spin->Stop();
        }
        return;
    }
    if (color != nullptr)
        color->Play(AnimationStateKind::Show);
    if (auto* spin = _rotateAnimation.Get())
        spin->Play();
}

void InteractiveDoorIndicator::Describe(Platform::TypeBuilder<InteractiveDoorIndicator>& aType) {
    aType.Base<InteractiveSwitchable>().Name("InteractiveDoorIndicator");
}

void InteractiveLight::LightState::Describe(Platform::TypeBuilder<LightState>& aType) {
    aType.Field("state", &LightState::state).Serialized();
    aType.Field("sprite", &LightState::sprite).Serialized();
}

void InteractiveLight::OnStart() {
    InteractiveBehaviour::OnStart();
    _spriteRenderer = GetComponent<Platform::SpriteRenderer>();
    _colorAnimation = GetComponent<ColorAnimation>();
    if (initialState == State::On || initialState == State::Off) {
        const State wanted = initialState;
        // `TurnTo` ignores the current state, so the opposite is stored first. For On, the field
        // becomes Off, then `TurnTo(On)` sets it back to On and applies the sprite and animation.
        initialState = wanted == State::On ? State::Off : State::On;
        TurnTo(wanted);
    }
}

void InteractiveLight::TurnTo(State aState) {
    if (aState == initialState)
        return;
    initialState = aState;
    bool found = false;
    for (const LightState& entry : states) {
        if (entry.state != aState)
            continue;
        found = true;
        if (auto* renderer = _spriteRenderer.Get())
            renderer->SetSprite(entry.sprite);
    }
    // A missing entry costs only the sprite: the new state is already stored and the colour
    // animation still plays.
    if (!found)
        StateTable::WarnMissing(*this, "InteractiveLight", StateTable::NameOf(aState));
    if (auto* color = _colorAnimation.Get())
        color->Play(aState == State::On ? AnimationStateKind::On : AnimationStateKind::Off);
}

void InteractiveLight::Describe(Platform::TypeBuilder<InteractiveLight>& aType) {
    aType.Base<InteractiveSwitchable>().Name("InteractiveLight");
    aType.Field("initialState", &InteractiveLight::initialState).Serialized();
    aType.Field("states", &InteractiveLight::states).Serialized();
}

void InteractiveWall::OnWake() {
    _collider = GetComponent<Platform::BoxCollider2DComponent>();
    // Applies the serialized flag to the collider, which must be found first.
    SetSolid(IsEnabled);
}

void InteractiveWall::SetSolid(bool aSolid) {
    IsEnabled = aSolid;
    // The flag is inverted: solid true means trigger false. Without a collider only `IsEnabled`
    // changes, and "Default" still toggles it.
    if (auto* collider = _collider.Get())
        collider->SetTrigger(!aSolid);
}

void InteractiveWall::Describe(Platform::TypeBuilder<InteractiveWall>& aType) {
    aType.Base<InteractiveSwitchable>().Name("InteractiveWall");
    aType.Field("IsEnabled", &InteractiveWall::IsEnabled).Serialized();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::InteractiveSwitchable)
PLATFORM_REGISTER_TYPE(Vexmire::InteractiveDoorIndicator)
PLATFORM_REGISTER_TYPE(Vexmire::InteractiveLight)
PLATFORM_REGISTER_TYPE(Vexmire::InteractiveWall)
