/*
 * Builds one child object per usable setup entry and runs the current state each frame. Waking
 * fills the state list first and the transition list second; after that callers switch states
 * through PerformState, which leaves the old state before it enters the new one. Transitions are
 * stored as pairs of positions in a list of looked-up IDs, so a position must not change while a
 * pair refers to it. The current state is held both as an ID and as a reference that reads as null
 * once its object is destroyed.
 */
#include "framework/fsm/FSMSystem.h"

#include <algorithm>

#include "framework/log/K.h"
#include "framework/utils/KelRandom.h"
#include "platform/assets/Template.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"

namespace Kelmont::FSM {

namespace {
constexpr const char* kSender = "FSMSystem";
}

void FSMSystem::OnWake() { Build(); }

void FSMSystem::OnFrame() {
    if (_currentStateID == StateID::NullStateID)
        return;
    if (FSMState* state = _currentState.Get()) {
        // This local lives to the end of the block, so it spans the whole Execute call. Build, and
        // with it the default state's first Enter, runs outside it.
        const KelStreamDraws draws(randomStream);
        state->Execute();
    }
}

void FSMSystem::Build() {
    _states.clear();
    _stateIDs.clear();
    _transitions.clear();

    Platform::SceneObject& owner = GetSceneObject();
    // The local pointer keeps the setup alive through the loops, even if a state's Create or Enter
    // replaces the field.
    const std::shared_ptr<FSMSetup> setup = finiteStateMachineSetup;
    if (setup == nullptr) {
        K::Warning("Setup not associated with `" + owner.GetName() + "` game object.", kSender, this);
        return;
    }

    // The first flagged entry wins. It is looked up before building because AddState needs to know
    // the default as each state arrives.
    StateID defaultId = StateID::NullStateID;
    for (const FSMSetup::StateData& entry : setup->states) {
        if (entry.isDefault) {
            defaultId = entry.state;
            break;
        }
    }

    for (const FSMSetup::StateData& entry : setup->states) {
        if (entry.prefab == nullptr) {
            K::Assert(true, "FSMSetup `" + setup->GetName() + "` have no state prefab for state ID `" + ToString(entry.state) + "`!",
                      kSender, this);
            continue; // the entry is not used
        }
        // The copy joins inactive, so a state's own callbacks never run before it is first current.
        Platform::SceneObject& copy = Platform::Instantiate(entry.prefab->Root(), &owner.GetTransform(), true,
                                                            [](Platform::SceneObject& aCopy) { aCopy.SetActive(false); });
        copy.SetName(entry.prefab->Root().GetName());
        FSMState* state = copy.GetComponent<FSMState>();
        if (state == nullptr) {
            K::Assert(true, "GameObject `" + copy.GetName() + "` do not have `FSMState`!", kSender, this);
            Platform::Destroy(&copy);
            continue;
        }
        state->stateID = entry.state;
        state->Create(owner);
        // Create may have switched the copy on, so it is switched off again before AddState
        // decides whether it is current.
        copy.SetActive(false);
        // A default state is entered right here, before later entries are built and before the
        // setup's transitions are added. A refused duplicate stays behind as an inactive child
        // whose Create has already run.
        AddState(*state, defaultId == state->stateID);
    }

    for (const FSMSetup::TransitionData& transition : setup->transitions) {
        AddTransition(transition.from, transition.to);
    }
}

void FSMSystem::AddState(FSMState& aState, bool aIsDefault) {
    if (FindState(aState.stateID) != nullptr) {
        K::Warning("Impossible to add state `" + ToString(aState.stateID) + "` because state already added.", kSender, this);
        return;
    }
    _states.emplace_back(&aState);
    if (aIsDefault) {
        // The current state is recorded before Enter, so a PerformState call made inside Enter
        // starts from this state.
        _currentState = &aState;
        _currentStateID = aState.stateID;
        aState.GetSceneObject().SetActive(true);
        aState.Enter();
    }
}

void FSMSystem::RemoveState(const FSMState& aState) {
    const StateID id = aState.stateID;
    const int32_t index = IndexOf(id);
    const auto found = std::find_if(_states.begin(), _states.end(), [id](const Platform::Ref<FSMState>& aRef) {
        const FSMState* state = aRef.Get();
        return state != nullptr && state->stateID == id;
    });
    if (found == _states.end()) {
        K::Warning("Impossible to remove state `" + ToString(id) + "`. It was not on the list of states.", kSender, this);
        return;
    }
    _states.erase(found);
    // Only the pairs go; the ID keeps its place in _stateIDs, because erasing it would shift the
    // positions held by the remaining pairs.
    std::erase_if(_transitions, [index](const Pair& aPair) { return aPair.from == index || aPair.to == index; });
}

void FSMSystem::AddTransition(StateID aFromStateID, StateID aToStateID) {
    // The IDs need no built state. With an empty ID list, Idle to Walk is stored as {0, 1}, and
    // Walk to Idle then becomes {1, 0}.
    const Pair pair{IndexOf(aFromStateID), IndexOf(aToStateID)};
    if (std::find(_transitions.begin(), _transitions.end(), pair) == _transitions.end())
        _transitions.push_back(pair);
}

void FSMSystem::RemoveTransition(StateID aFromStateID, StateID aToStateID) {
    const Pair pair{IndexOf(aFromStateID), IndexOf(aToStateID)};
    const auto found = std::find(_transitions.begin(), _transitions.end(), pair);
    if (found != _transitions.end())
        _transitions.erase(found);
}

bool FSMSystem::HasTransition(StateID aFromStateID, StateID aToStateID) const {
    // FindIndex leaves the ID list alone, so asking about an unknown ID gives -1 and adds nothing.
    const Pair pair{FindIndex(aFromStateID), FindIndex(aToStateID)};
    if (pair.from < 0 || pair.to < 0)
        return false;
    return std::find(_transitions.begin(), _transitions.end(), pair) != _transitions.end();
}

void FSMSystem::PerformState(StateID aStateID, bool aForce) {
    if (aStateID == _currentStateID)
        return;
    // Without a current state the pair starts at NullStateID, so an unforced first switch needs a
    // transition listed from that ID.
    const Pair pair{IndexOf(_currentStateID), IndexOf(aStateID)};
    if (!aForce && std::find(_transitions.begin(), _transitions.end(), pair) == _transitions.end())
        return;

    FSMState* target = FindState(aStateID);
    FSMState* current = _currentState.Get();
    if (target == nullptr && current == nullptr) {
        // Nothing to leave and nothing to enter: the machine stays without a state.
        return;
    }
    if (current != nullptr) {
        // Exit runs while the object is still active; only then is it switched off.
        current->Exit();
        current->GetSceneObject().SetActive(false);
    }
    if (target != nullptr) {
        _currentState = target;
        _currentStateID = target->stateID;
    }
    // Without a built state for the ID the current state is entered again.
    FSMState* entered = _currentState.Get();
    entered->GetSceneObject().SetActive(true);
    entered->Enter();
}

// The match is by ID, so a different object with the same ID also counts.
bool FSMSystem::Contains(const FSMState& aState) const { return FindState(aState.stateID) != nullptr; }

// This reads the setup and not the built states, so an entry that Build skipped still counts.
bool FSMSystem::IsExistsInSetup(StateID aState) const {
    if (finiteStateMachineSetup == nullptr)
        return false;
    const auto& states = finiteStateMachineSetup->states;
    return std::any_of(states.begin(), states.end(), [aState](const FSMSetup::StateData& aEntry) { return aEntry.state == aState; });
}

void FSMSystem::Clear() {
    _currentStateID = StateID::NullStateID;
    _currentState.Reset();
    _states.clear();
    _stateIDs.clear();
    _transitions.clear();
}

int32_t FSMSystem::IndexOf(StateID aId) {
    const int32_t index = FindIndex(aId);
    if (index >= 0)
        return index;
    // IDs are only appended until Build or Clear empties the list, which keeps the positions in
    // stored pairs valid.
    _stateIDs.push_back(aId);
    return static_cast<int32_t>(_stateIDs.size()) - 1;
}

int32_t FSMSystem::FindIndex(StateID aId) const {
    const auto found = std::find(_stateIDs.begin(), _stateIDs.end(), aId);
    return found == _stateIDs.end() ? -1 : static_cast<int32_t>(found - _stateIDs.begin());
}

FSMState* FSMSystem::FindState(StateID aId) const {
    for (const Platform::Ref<FSMState>& ref : _states) {
        FSMState* state = ref.Get();
        // Destroyed states are passed over, so their ID can be added again with a new state.
        if (state != nullptr && state->stateID == aId)
            return state;
    }
    return nullptr;
}

void FSMSystem::Describe(Platform::TypeBuilder<FSMSystem>& aType) {
    aType.Name("FSMSystem");
    aType.Base<Platform::SceneComponent>();
    aType.Field("finiteStateMachineSetup", &FSMSystem::finiteStateMachineSetup).Serialized();
    aType.Field("randomStream", &FSMSystem::randomStream).Serialized();
}

} // namespace Kelmont::FSM

PLATFORM_REGISTER_TYPE(Kelmont::FSM::FSMSystem)
