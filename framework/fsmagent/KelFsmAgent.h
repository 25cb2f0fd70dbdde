#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/fsmagent/IFsmState.h"
#include "framework/fsmagent/KelFsmBuiltinStates.h"
#include "framework/fsmagent/KelFsmPreset.h"
#include "platform/core/Ref.h"
#include "platform/scene/SceneComponent.h"

namespace Kelmont::Fsm {

/// A state machine driven by named properties (bool, int, float, trigger). When its object wakes it
/// takes the union of the properties of all `presets` (by name, first kind wins), builds the states
/// and transitions of the first preset and starts in its state 0 (the Enter state).
///
/// Each evaluation (`Execute`, every frame unless `manualUpdate`) runs the current state, then tries
/// the Any State transitions, then, when the current state `IsFinished`, its own transitions.
/// Transitions are tried fewest conditions first; one holds when every condition that applies to its
/// property's kind holds (and at least one applies). Transitions without conditions are taken only
/// out of the Enter state. Triggers are cleared after every evaluation.
class KelFsmAgent : public Platform::SceneComponent {
public:
    struct StateItem {
        IFsmState* state = nullptr; // nullptr for a state that could not be built
        std::string name;
        int32_t hash = 0;
        Platform::Ref<Platform::Object> life; // set for states that are objects: reads none once destroyed
        bool isObject = false;
    };

    struct Pair {
        int32_t from = 0;
        int32_t to = 0;
        int32_t priority = 0;                                // the number of conditions
        std::vector<KelFsmPreset::ConditionItem> conditions; // property indexes are the agent's
    };

    struct PropItem {
        std::string name;
        int32_t hash = 0;
        KelFsmPreset::PropertyKind kind = KelFsmPreset::PropertyKind::Bool;
        bool boolValue = false;
        int32_t intValue = 0;
        float floatValue = 0.0f;
        bool trigValue = false;
    };

    KelFsmAgent();
    ~KelFsmAgent() override;

    std::vector<std::shared_ptr<KelFsmPreset>> presets; // the first is run; all contribute properties
    bool manualUpdate = false;                          // the owner calls Execute
    bool debugLog = false;                              // diagnostics through the editor log

    [[nodiscard]] int32_t CurrentStateIndex() const { return _currentStateIndex; }
    [[nodiscard]] IFsmState* CurrentState() const;
    [[nodiscard]] int32_t DefaultStateIndex() const { return _defaultStateIndex; }
    [[nodiscard]] const std::vector<StateItem>& States() const { return _states; }
    [[nodiscard]] const std::vector<Pair>& Transitions() const { return _transitions; }
    [[nodiscard]] const std::vector<PropItem>& Properties() const { return _properties; }

    /// One evaluation.
    void Execute();

    void SetValue(std::string_view aName, bool aValue);
    void SetValue(std::string_view aName, int32_t aValue);
    void SetValue(std::string_view aName, float aValue);
    void SetValue(int32_t aHash, bool aValue);
    void SetValue(int32_t aHash, int32_t aValue);
    void SetValue(int32_t aHash, float aValue);
    void SetTrigger(std::string_view aName);
    void SetTrigger(int32_t aHash);
    [[nodiscard]] bool HasProperty(std::string_view aName) const;
    [[nodiscard]] bool HasProperty(int32_t aHash) const;
    /// The first property with that name hash, or nullptr.
    [[nodiscard]] const PropItem* FindProperty(int32_t aHash) const;

    /// The index of the first state with that name (hash), or -1.
    [[nodiscard]] int32_t GetStateIndex(std::string_view aName) const;
    [[nodiscard]] int32_t GetStateIndex(int32_t aHash) const;

    /// Switches to aToStateIndex, ignoring conditions, when a transition from the current state is
    /// listed or aForce is set; the current state may be re-entered. Returns whether it switched.
    bool PerformState(int32_t aToStateIndex, bool aForce = false);

    /// Appends a state; its index, or -1 when that state object is already held.
    int32_t AddState(IFsmState& aState, std::string aName);
    [[nodiscard]] bool HasState(const IFsmState& aState) const;
    /// Destroys the state's scene object (if any) and removes the state and every transition from or
    /// to it; later indexes move down by one. A removed current state is exited first and the agent
    /// is left without a current state.
    void RemoveState(IFsmState& aState);
    /// Copies aConditions with their property indexes translated from aPreset's properties to the
    /// agent's (-1 for a name the agent lacks) and inserts the transition after those with as many or
    /// fewer conditions.
    void AddTransition(int32_t aFromStateIndex, int32_t aToStateIndex, const std::vector<KelFsmPreset::ConditionItem>& aConditions,
                       const KelFsmPreset* aPreset);
    [[nodiscard]] bool HasTransition(int32_t aFromStateIndex, int32_t aToStateIndex) const;
    void RemoveTransition(int32_t aFromStateIndex, int32_t aToStateIndex);
    /// No current state; every state's scene object destroyed; states and transitions emptied;
    /// properties kept.
    void Clear();

    void OnWake() override;
    void OnFrame() override;

    static void Describe(Platform::TypeBuilder<KelFsmAgent>& aType);

private:
    void Build();
    [[nodiscard]] IFsmState* StateAt(int32_t aIndex) const;
    [[nodiscard]] PropItem* PropertyByHash(int32_t aHash);
    [[nodiscard]] int32_t PropertyIndexByName(std::string_view aName) const;
    bool CheckConditions(int32_t aFromStateIndex, bool aPerformWithZeroPriority);
    /// The verdict of one transition and whether it carries a trigger condition.
    [[nodiscard]] bool Holds(const Pair& aPair, bool& aHasTrigger) const;
    bool PerformStateInternal(int32_t aToStateIndex, bool aForce);
    void WarnMissing(std::string_view aPrefix, std::string_view aName, std::string_view aSuffix, bool aAsWarning) const;
    void WarnMissing(int32_t aHash) const;
    [[nodiscard]] std::string NameAt(int32_t aIndex) const;

    std::shared_ptr<KelFsmPreset> _currentPreset;
    int32_t _currentStateIndex = -1;
    int32_t _defaultStateIndex = -1;
    std::vector<StateItem> _states;
    std::unique_ptr<EnterState> _enterState;
    std::unique_ptr<AnyState> _anyState;
    std::unique_ptr<ExitState> _exitState;
    int32_t _enterStateIndex = 0;
    int32_t _anyStateIndex = 0;
    int32_t _exitStateIndex = 0;
    bool _hasAnyState = false; // without one, no transition is tried every frame
    IFsmState* _currentState = nullptr;
    std::vector<Pair> _transitions;
    std::vector<PropItem> _properties;
};

} // namespace Kelmont::Fsm
