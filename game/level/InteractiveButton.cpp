/*
 * Runs a button whose look and state come from one entry of `states`. CallAction turns the port
 * into an index; for the default port `buttonMode` decides how the state changes and whether the
 * action list fires. SetState and NextState both pick an entry index and hand it to UpdateVisual,
 * which redraws only when the index differs from the last one shown.
 */
#include "game/level/InteractiveButton.h"

#include "framework/log/K.h"
#include "game/core/sound/SoundPreset.h"
#include "game/level/ActionList.h"
#include "game/level/AnimationHelpers.h"
#include "game/level/InteractivePorts.h"
#include "game/level/LevelStateTable.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {
namespace {

// The order matters: CallAction switches on the position in this list, so 0 is "Default", 1 is
// "On" and 2 is "Off".
const PortList& ButtonPorts() {
    static const PortList ports{"Default", "On", "Off"};
    return ports;
}

} // namespace

void InteractiveButton::ButtonState::Describe(Platform::TypeBuilder<ButtonState>& aType) {
    aType.Field("state", &ButtonState::state).Serialized();
    aType.Field("visual", &ButtonState::visual).Serialized();
}

void InteractiveButton::OnWake() {
    // No entry has index -1, so the first successful SetState draws. The components are fetched
    // before it because UpdateVisual uses them.
    _prevStateIndex = -1;
    _actionList = GetComponent<ActionList>();
    _sound = GetComponent<SoundPreset>();
    _colorAnimation = GetComponent<ColorAnimation>();
    _angleAnimation = GetComponent<AngleAnimation>();
    SetState(defaultState, false);
}

bool InteractiveButton::CallAction(Platform::SceneObject* aCaller, const std::string& aPort, const std::string& aArguments) {
    (void)aCaller;
    (void)aArguments;
    if (!Activity::MayAct(*this, ActivityRule::Standard))
        return false;
    switch (ButtonPorts().IndexOfHash(aPort)) {
    case 0:
        switch (buttonMode) {
        case Mode::Switcher:
            NextState();
            FireList();
            break;
        case Mode::TurnOn:
            // A button already On skips both the change and the list, so repeated calls in this
            // mode do not fire the list again.
            if (CurrentState() != State::On) {
                SetState(State::On, true);
                FireList();
            }
            break;
        case Mode::TurnOff:
            if (CurrentState() != State::Off) {
                SetState(State::Off, true);
                FireList();
            }
            break;
        }
        break;
    // The explicit ports set the state silently and leave the action list alone.
    case 1: SetState(State::On, false); break;
    case 2: SetState(State::Off, false); break;
    default: break;
    }
    // Reached by every call that passed the activity test, even one that left the state as it was.
    if (auto* angle = _angleAnimation.Get())
        angle->Play(AnimationStateKind::On);
    return Activity::Accepted(*this, ActivityRule::Standard);
}

std::vector<std::string> InteractiveButton::Ports() const { return ButtonPorts().Names(); }

void InteractiveButton::SetState(State aState, bool aPlaySound) {
    const int index = StateTable::IndexOf(states, aState);
    // Leaves before the index is touched, so the button keeps its current state and look.
    if (index < 0) {
        StateTable::WarnMissing(*this, "InteractiveButton", StateTable::NameOf(aState));
        return;
    }
    _stateIndex = index;
    UpdateVisual(aPlaySound);
}

void InteractiveButton::NextState() {
    const int index = StateTable::Next(*this, "InteractiveButton", _stateIndex, states.size());
    if (index < 0)
        return;
    _stateIndex = index;
    UpdateVisual(true);
}

InteractiveButton::State InteractiveButton::CurrentState() const {
    // An index outside the list falls back to `defaultState`: with two entries, 0 and 1 are read
    // from the list, while -1 or 2 gives the default.
    return _stateIndex >= 0 && _stateIndex < static_cast<int>(states.size()) ? states[static_cast<size_t>(_stateIndex)].state
                                                                             : defaultState;
}

void InteractiveButton::UpdateVisual(bool aPlaySound) {
    // Setting the state already shown ends here, with no sprite change, animation or sound.
    if (_stateIndex == _prevStateIndex)
        return;
    _prevStateIndex = _stateIndex;
    const ButtonState& entry = states[static_cast<size_t>(_stateIndex)];
    if (auto* body = bodySprite.Get())
        body->SetSprite(entry.visual);
    if (auto* color = _colorAnimation.Get())
        color->Play(entry.state == State::On ? AnimationStateKind::On : AnimationStateKind::Off);
    if (aPlaySound) {
        if (auto* sound = _sound.Get())
            sound->MakeSound(SoundId::ActionPrimary);
    }
}

void InteractiveButton::FireList() {
    if (auto* list = _actionList.Get()) {
        // The list gets the button's own object as its caller, not the one that called the button.
        list->CallAction(&GetSceneObject());
        return;
    }
    Kelmont::K::Warning("`" + GetName() + "` has no ActionList: its list is skipped.", "InteractiveButton", this);
}

void InteractiveButton::Describe(Platform::TypeBuilder<InteractiveButton>& aType) {
    aType.Base<InteractiveBehaviour>().Name("InteractiveButton");
    aType.Field("defaultState", &InteractiveButton::defaultState).Serialized();
    aType.Field("buttonMode", &InteractiveButton::buttonMode).Serialized();
    aType.Field("bodySprite", &InteractiveButton::bodySprite).Serialized();
    aType.Field("states", &InteractiveButton::states).Serialized();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::InteractiveButton)
