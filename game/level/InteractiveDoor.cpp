/*
 * Opens and closes a door by stepping through a state table in time with its rig's animation.
 * CallAction chooses Open or Close from the port and the current state, and the rig's "end_anim"
 * event then moves to the following row and runs the action list. OnStart subscribes to the rig
 * before it shows defaultState, and OnDestroyed ends that subscription. The methods share
 * _stateIndex, the current row, and _prevStateIndex, the row last shown.
 */
#include "game/level/InteractiveDoor.h"

#include "framework/log/K.h"
#include "game/core/sound/HapticPreset.h"
#include "game/core/sound/SoundPreset.h"
#include "game/level/ActionList.h"
#include "game/level/InteractivePorts.h"
#include "game/level/LevelStateTable.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/AnimationState.h"

namespace Vexmire {
namespace {

// CallAction switches on the position of a name in this list, so reordering it changes what each
// port does.
const PortList& DoorPorts() {
    static const PortList ports{"Default", "Open", "Close"};
    return ports;
}

// Treats the opening movement and its finished state alike, so a call made during the movement is
// decided as if the door were already open.
bool IsOpening(InteractiveDoor::State aState) { return aState == InteractiveDoor::State::Open || aState == InteractiveDoor::State::Opened; }

} // namespace

void InteractiveDoor::DoorState::Describe(Platform::TypeBuilder<DoorState>& aType) {
    aType.Field("state", &DoorState::state).Serialized();
    aType.Field("animation", &DoorState::animation).Serialized();
    aType.Field("animationLoop", &DoorState::animationLoop).Serialized();
}

void InteractiveDoor::OnStart() {
    _actionList = GetComponent<ActionList>();
    _sound = GetComponent<SoundPreset>();
    _haptic = GetComponent<HapticPreset>();
    // Ends any earlier subscription, since a second handler would advance the table twice for one
    // "end_anim".
    Unsubscribe();
    if (auto* rig = doorAnimation.Get(); rig != nullptr && rig->Animation() != nullptr) {
        _subscribed = rig;
        // The captured this is why the handler has to be removed before the door is gone.
        _eventHandler = rig->State().EventRaised.Add(
            [this](Platform::TrackEntry&, const Platform::SkeletonEvent& aEvent) { OnAnimationEvent(aEvent.Name()); });
    } else {
        Kelmont::K::Warning("`" + GetName() + "` has no rig to play.", "InteractiveDoor", this);
    }
    SetState(defaultState);
}

void InteractiveDoor::OnDestroyed() { Unsubscribe(); }

void InteractiveDoor::Unsubscribe() {
    if (auto* rig = _subscribed.Get(); rig != nullptr && rig->Animation() != nullptr && _eventHandler >= 0)
        rig->State().EventRaised.Remove(_eventHandler);
    _subscribed.Reset();
    _eventHandler = -1;
}

bool InteractiveDoor::CallAction(Platform::SceneObject* aCaller, const std::string& aPort, const std::string& aArguments) {
    (void)aCaller;
    (void)aArguments;
    // Read once before the switch. From Opened, "Default" and "Close" both lead to Close, while
    // "Open" changes nothing; a port that matches no case also changes nothing and still returns
    // true.
    const bool opening = IsOpening(CurrentState());
    switch (DoorPorts().IndexOfHash(aPort)) {
    case 0: SetState(opening ? State::Close : State::Open); break;
    case 1:
        if (!opening)
            SetState(State::Open);
        break;
    case 2:
        if (opening)
            SetState(State::Close);
        break;
    default: break;
    }
    return true;
}

std::vector<std::string> InteractiveDoor::Ports() const { return DoorPorts().Names(); }

void InteractiveDoor::SetState(State aState) {
    const int index = StateTable::IndexOf(states, aState);
    if (index < 0) {
        StateTable::WarnMissing(*this, "InteractiveDoor", StateTable::NameOf(aState));
        return;
    }
    // Stored only after a successful lookup, because UpdateVisual uses the row without a range
    // check.
    _stateIndex = index;
    UpdateVisual();
}

void InteractiveDoor::NextState() {
    const int index = StateTable::Next(*this, "InteractiveDoor", _stateIndex, states.size());
    if (index < 0)
        return;
    _stateIndex = index;
    UpdateVisual();
}

// Falls back to defaultState while the row is -1 or beyond the table, so CallAction can decide
// before any row was set.
InteractiveDoor::State InteractiveDoor::CurrentState() const {
    return _stateIndex >= 0 && _stateIndex < static_cast<int>(states.size()) ? states[static_cast<size_t>(_stateIndex)].state
                                                                             : defaultState;
}

void InteractiveDoor::UpdateVisual() {
    // Keeps a repeated choice of the same row from restarting its animation.
    if (_stateIndex == _prevStateIndex)
        return;
    _prevStateIndex = _stateIndex;
    const DoorState& entry = states[static_cast<size_t>(_stateIndex)];
    if (auto* rig = doorAnimation.Get(); rig != nullptr && rig->Animation() != nullptr)
        (void)rig->State().SetAnimation(0, entry.animation, entry.animationLoop);
}

void InteractiveDoor::OnAnimationEvent(const std::string& aName) {
    if (aName == "end_anim") {
        // The table's row order decides where a movement ends: with Open at row 0 and Opened at
        // row 1, the end of the opening animation leads to Opened. The action list runs after this
        // step and so sees the new state.
        NextState();
        if (auto* list = _actionList.Get())
            list->CallAction(&GetSceneObject());
        else
            Kelmont::K::Warning("`" + GetName() + "` has no ActionList: its list is skipped.", "InteractiveDoor", this);
    } else if (aName == "snd_open") {
        // Sounds follow the animation's own events, not the call, so they fall at the moment the
        // rig marks. Opening also gives a haptic pulse; closing has only its sound.
        if (auto* sound = _sound.Get())
            sound->MakeSound(SoundId::ActionPrimary);
        if (auto* haptic = _haptic.Get())
            haptic->MakeHaptic(HapticId::Action);
    } else if (aName == "snd_close") {
        if (auto* sound = _sound.Get())
            sound->MakeSound(SoundId::ActionSecondary);
    }
}

void InteractiveDoor::Describe(Platform::TypeBuilder<InteractiveDoor>& aType) {
    aType.Base<InteractiveBehaviour>().Name("InteractiveDoor");
    aType.Field("defaultState", &InteractiveDoor::defaultState).Serialized();
    aType.Field("states", &InteractiveDoor::states).Serialized();
    aType.Field("doorAnimation", &InteractiveDoor::doorAnimation).Serialized();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::InteractiveDoor)
