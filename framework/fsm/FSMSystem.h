#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/fsm/FSMSetup.h"
#include "framework/fsm/FSMState.h"
#include "framework/fsm/StateID.h"
#include "platform/core/Ref.h"
#include "platform/scene/SceneComponent.h"

namespace Kelmont::FSM {

/// A state machine whose states are identified by `StateID`. When its object wakes it builds one
/// inactive child per state of `finiteStateMachineSetup` from the state's template and enters the
/// default state. Only the current state's object is active; its `Execute` runs once per frame.
/// `PerformState` switches along a listed transition (or any, when forced); a request for the
/// current ID does nothing, so callers may request the state they want every frame.
class FSMSystem : public Platform::SceneComponent {
public:
    /// Two indexes into the looked-up state IDs.
    struct Pair {
        int32_t from = 0;
        int32_t to = 0;
        friend bool operator==(const Pair&, const Pair&) = default;
    };

    std::shared_ptr<FSMSetup> finiteStateMachineSetup;
    std::string randomStream; // the stream the states' frames draw from (`Platform::Random::Stream`); empty: the shared one

    /// The current state, or nullptr.
    [[nodiscard]] FSMState* CurrentState() const { return _currentState.Get(); }
    [[nodiscard]] StateID CurrentStateId() const { return _currentStateID; }

    /// Switches to aStateID when a transition from the current ID is listed, or when aForce is set.
    /// The current ID is never re-entered. An ID no built state has exits and re-enters the current
    /// state; without a current state such a request leaves the machine without one.
    void PerformState(StateID aStateID, bool aForce = false);
    /// Adds a built state; aIsDefault makes it current at once (activated and entered). A state whose
    /// ID is already built is refused with a warning.
    void AddState(FSMState& aState, bool aIsDefault);
    /// Removes the first state with aState's ID and every transition from or to that ID. The state's
    /// object is left as it is, and a current state stays current.
    void RemoveState(const FSMState& aState);
    void AddTransition(StateID aFromStateID, StateID aToStateID);
    void RemoveTransition(StateID aFromStateID, StateID aToStateID);
    [[nodiscard]] bool HasTransition(StateID aFromStateID, StateID aToStateID) const;
    [[nodiscard]] bool Contains(const FSMState& aState) const;
    /// Whether the setup lists a state with that ID.
    [[nodiscard]] bool IsExistsInSetup(StateID aState) const;
    /// Forgets every state, ID and transition and leaves no current state; no state is exited,
    /// deactivated or destroyed.
    void Clear();

    /// The built states, in setup order (destroyed ones read as none).
    [[nodiscard]] const std::vector<Platform::Ref<FSMState>>& States() const { return _states; }

    void OnWake() override;
    void OnFrame() override;

    static void Describe(Platform::TypeBuilder<FSMSystem>& aType);

private:
    void Build();
    /// The index of aId among the looked-up IDs, appending it when it is new.
    int32_t IndexOf(StateID aId);
    [[nodiscard]] int32_t FindIndex(StateID aId) const;
    [[nodiscard]] FSMState* FindState(StateID aId) const;

    std::vector<Platform::Ref<FSMState>> _states;
    StateID _currentStateID = StateID::NullStateID;
    Platform::Ref<FSMState> _currentState;
    std::vector<StateID> _stateIDs;
    std::vector<Pair> _transitions;
};

} // namespace Kelmont::FSM
