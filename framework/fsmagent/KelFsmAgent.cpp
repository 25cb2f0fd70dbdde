/*
 * Runs a state machine described by presets: states are slots in a list, and transitions between
 * slots fire when conditions on named properties hold. Build merges the properties of all presets
 * but takes states and transitions from the first one. Callers then set property values and
 * triggers, and each Execute runs the current state, looks for a transition that holds, and clears
 * the triggers. Transitions, the current state and the built-in states are all tracked by slot
 * index, so any change to the slot order has to update every one of these indexes.
 */
#include "framework/fsmagent/KelFsmAgent.h"

#include <algorithm>
#include <cmath>

#include "framework/fsmagent/KelFsmState.h"
#include "framework/log/K.h"
#include "framework/utils/KelHash.h"
#include "platform/assets/Template.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"

namespace Kelmont::Fsm {

namespace {
constexpr const char* kSender = "KelFsmAgent";
// This is an absolute tolerance, used for Equal only: 0.5 and 0.500005 count as equal, 0.5 and
// 0.501 do not.
constexpr float kFloatEpsilon = 0.00001f; // the framework's float equality
using PropertyKind = KelFsmPreset::PropertyKind;
using ConditionKind = KelFsmPreset::ConditionKind;
using StateKind = KelFsmPreset::StateKind;
} // namespace

KelFsmAgent::KelFsmAgent() = default;
KelFsmAgent::~KelFsmAgent() = default;

void KelFsmAgent::OnWake() { Build(); }

void KelFsmAgent::OnFrame() {
    // With manualUpdate set, the frame does nothing here and the owner has to call Execute itself.
    if (!manualUpdate)
        Execute();
}

// The order matters: properties come first because AddTransition resolves condition names against
// them, then states, then transitions, and the first Enter last, when everything it may use
// exists. The state and transition lists are appended to, so they must be empty at the start for
// the preset's indexes to match the slots.
void KelFsmAgent::Build() {
    if (presets.empty() || presets.front() == nullptr) {
        K::Assert(true, "KelFsmAgent has no presets!", kSender, this);
        return; // an agent without a preset has no state and executes nothing
    }
    _currentPreset = presets.front();
    _currentStateIndex = -1;

    for (const std::shared_ptr<KelFsmPreset>& preset : presets) {
        if (preset == nullptr)
            continue;
        for (const KelFsmPreset::PropItem& property : preset->properties) {
            // A name shared by several presets gives one property, and the first preset to list it
            // decides its kind. If the first has "speed" as Int and the second as Float, the agent
            // keeps a single Int.
            if (PropertyIndexByName(property.name) >= 0)
                continue;
            PropItem item;
            item.name = property.name;
            item.hash = KelHash::Get(property.name);
            item.kind = property.kind;
            _properties.push_back(std::move(item));
        }
    }

    const KelFsmPreset& preset = *_currentPreset;
    _defaultStateIndex = -1;
    for (size_t i = 0; i < preset.states.size(); ++i) {
        if (preset.states[i].isDefault) {
            _defaultStateIndex = static_cast<int32_t>(i);
            break;
        }
    }

    Platform::SceneObject& owner = GetSceneObject();
    for (const KelFsmPreset::StateItem& item : preset.states) {
        // Stays -1 unless the case below really adds a state; the check after the switch relies on
        // that.
        int32_t added = -1;
        switch (item.kind) {
        case StateKind::Enter:
            _enterState = std::make_unique<EnterState>();
            added = _enterStateIndex = AddState(*_enterState, item.name);
            break;
        case StateKind::Exit:
            _exitState = std::make_unique<ExitState>(*this);
            added = _exitStateIndex = AddState(*_exitState, item.name);
            break;
        case StateKind::AnyState:
            _anyState = std::make_unique<AnyState>();
            added = _anyStateIndex = AddState(*_anyState, item.name);
            _hasAnyState = true;
            break;
        case StateKind::Custom: {
            if (item.prefab == nullptr) {
                K::Assert(true, "KelFsmAgent `" + preset.GetName() + "` have no state prefab for `" + item.name + "` state!", kSender,
                          this);
                // This leaves the switch and not the loop, so the empty slot is still added below.
                break;
            }
            // The copy joins inactive, so a state's own callbacks never run before it is first current.
            Platform::SceneObject& copy = Platform::Instantiate(item.prefab->Root(), &owner.GetTransform(), false,
                                                                [](Platform::SceneObject& aCopy) { aCopy.SetActive(false); });
            copy.SetName(item.name);
            KelFsmState* state = copy.GetComponent<KelFsmState>();
            if (state == nullptr) {
                K::Assert(true, "GameObject `" + copy.GetName() + "` have no `KelFsmState` component!", kSender, this);
                Platform::Destroy(&copy);
                break;
            }
            state->Create(owner);
            // Create may have switched the copy on; it has to stay off until the state is entered.
            copy.SetActive(false);
            added = AddState(*state, item.name);
            break;
        }
        }
        if (added < 0) {
            // Keep the slot, so the indexes of the later states still match the preset's.
            StateItem missing;
            missing.name = item.name;
            // The name and hash are filled in even without a state, so GetStateIndex and log
            // messages can still identify the slot.
            missing.hash = KelHash::Get(item.name);
            _states.push_back(std::move(missing));
        }
    }

    for (const KelFsmPreset::TransitionItem& transition : preset.transitions) {
        // The preset goes along because the indexes in its conditions refer to its own property
        // list and not to the agent's merged one.
        AddTransition(transition.fromStateIndex, transition.toStateIndex, transition.conditions, &preset);
    }

    if (!_states.empty()) {
        // The machine starts in the first slot. If that slot is empty, the index is still 0 but
        // there is nothing to activate or run, and a transition from the any-state can lead out of
        // it.
        _currentStateIndex = 0;
        _currentState = StateAt(0);
        if (_currentState != nullptr) {
            if (Platform::SceneObject* object = _currentState->GameObject())
                object->SetActive(true);
            _currentState->Enter();
        }
    }
}

IFsmState* KelFsmAgent::CurrentState() const {
    if (_currentStateIndex < 0)
        return nullptr;
    // The state is looked up by index on each call, so a state whose object was destroyed gives
    // nullptr and not a stale pointer.
    return StateAt(_currentStateIndex);
}

IFsmState* KelFsmAgent::StateAt(int32_t aIndex) const {
    if (aIndex < 0 || aIndex >= static_cast<int32_t>(_states.size()))
        return nullptr;
    const StateItem& item = _states[static_cast<size_t>(aIndex)];
    // The slot holds a plain pointer, which says nothing about the object's life; the separate
    // reference does. Built-in states have no scene object and skip this test.
    if (item.isObject && item.life.Get() == nullptr)
        return nullptr; // its scene object is gone
    return item.state;
}

// The state runs before the checks, so a value or trigger it sets can cause a switch in the same
// call. At most one transition is taken by the checks per call.
void KelFsmAgent::Execute() {
    if (_currentStateIndex < 0)
        return;
    if (IFsmState* current = CurrentState())
        current->Execute();

    // Transitions from the any-state come first and do not wait for IsFinished, so they can
    // interrupt a state that is still busy.
    bool switched = _hasAnyState && CheckConditions(_anyStateIndex, false);
    if (!switched) {
        // The state is fetched again because Execute may have switched or removed the one that
        // just ran.
        IFsmState* current = CurrentState();
        if (current != nullptr && current->IsFinished()) {
            // Only the enter state may leave through a transition without conditions. From any
            // other state such a transition is skipped and serves PerformState alone.
            CheckConditions(_currentStateIndex, _currentStateIndex == _enterStateIndex && _enterState != nullptr);
        }
    }

    // A trigger lasts until the end of the next Execute, whether or not a transition used it. This
    // also clears one raised by the Enter of a state that was just switched to.
    for (PropItem& property : _properties) {
        if (property.kind == PropertyKind::Trigger)
            property.trigValue = false;
    }
}

bool KelFsmAgent::CheckConditions(int32_t aFromStateIndex, bool aPerformWithZeroPriority) {
    // The list is sorted by number of conditions, so when a one-condition and a two-condition
    // transition both hold, the one-condition transition is taken.
    for (const Pair& pair : _transitions) {
        if (pair.from != aFromStateIndex)
            continue;
        if (pair.conditions.empty()) {
            if (aPerformWithZeroPriority)
                return PerformStateInternal(pair.to, false);
            continue;
        }
        bool hasTrigger = false;
        // The first transition that holds ends the search, even if the switch itself is refused.
        // Returning at once also means the loop does not go on over a list that Exit or Enter may
        // have changed. A trigger acts as force here, which lets it restart the state that is
        // already current.
        if (Holds(pair, hasTrigger))
            return PerformStateInternal(pair.to, hasTrigger);
    }
    return false;
}

// All conditions that apply must be true, and at least one must apply. A condition with an unknown
// property or the wrong kind is skipped: a true IsTrue next to an UpperThan on a Bool still holds,
// while the UpperThan alone does not.
bool KelFsmAgent::Holds(const Pair& aPair, bool& aHasTrigger) const {
    bool anyVerdict = false;
    for (const KelFsmPreset::ConditionItem& condition : aPair.conditions) {
        if (condition.propertyIndex < 0 || condition.propertyIndex >= static_cast<int32_t>(_properties.size()))
            continue; // no verdict
        const PropItem& property = _properties[static_cast<size_t>(condition.propertyIndex)];
        bool applies = true;
        bool verdict = false;
        switch (condition.kind) {
        case ConditionKind::Trigger:
            applies = property.kind == PropertyKind::Trigger;
            verdict = property.trigValue;
            if (applies)
                aHasTrigger = true;
            break;
        case ConditionKind::IsTrue:
            applies = property.kind == PropertyKind::Bool;
            verdict = property.boolValue;
            break;
        case ConditionKind::IsFalse:
            applies = property.kind == PropertyKind::Bool;
            verdict = !property.boolValue;
            break;
        case ConditionKind::UpperThan:
        case ConditionKind::LowerThan:
        case ConditionKind::Equal: {
            // The property's kind selects the operand: Int compares with intCondition, Float with
            // floatCondition. UpperThan and LowerThan are strict, so a value of 3 is not above 3.
            if (property.kind == PropertyKind::Int) {
                const int32_t value = property.intValue;
                const int32_t operand = condition.intCondition;
                verdict = condition.kind == ConditionKind::UpperThan   ? value > operand
                          : condition.kind == ConditionKind::LowerThan ? value < operand
                                                                       : value == operand;
            } else if (property.kind == PropertyKind::Float) {
                const float value = property.floatValue;
                const float operand = condition.floatCondition;
                verdict = condition.kind == ConditionKind::UpperThan   ? value > operand
                          : condition.kind == ConditionKind::LowerThan ? value < operand
                                                                       : std::fabs(value - operand) <= kFloatEpsilon;
            } else {
                applies = false;
            }
            break;
        }
        }
        if (!applies)
            continue;
        if (!verdict)
            return false;
        anyVerdict = true;
    }
    return anyVerdict;
}

bool KelFsmAgent::PerformStateInternal(int32_t aToStateIndex, bool aForce) {
    if (aToStateIndex == _currentStateIndex && !aForce)
        return false;
    // The target is resolved before anything is left, so a switch to an empty slot or a destroyed
    // state leaves the current state running.
    IFsmState* target = StateAt(aToStateIndex);
    if (target == nullptr)
        return false; // an index without a (built, living) state is never entered
    if (IFsmState* current = CurrentState()) {
        current->Exit();
        if (Platform::SceneObject* object = current->GameObject())
            object->SetActive(false);
    }
    // The new index is stored before Enter, so a switch requested inside Enter leaves from the new
    // state.
    _currentStateIndex = aToStateIndex;
    _currentState = target;
    if (Platform::SceneObject* object = target->GameObject())
        object->SetActive(true);
    target->Enter();
    return true;
}

// A listed transition is enough here; its conditions are not tested. Both accepted cases pass
// force on, so a request for the current state exits and enters it again. The result is still
// false when the target slot has no living state.
bool KelFsmAgent::PerformState(int32_t aToStateIndex, bool aForce) {
    if (aForce || HasTransition(_currentStateIndex, aToStateIndex))
        return PerformStateInternal(aToStateIndex, true);
    if (debugLog) {
        K::Editor::Warning("Can't find transition from `" + NameAt(_currentStateIndex) + "` to `" + NameAt(aToStateIndex) + "` state!",
                           kSender, this);
    }
    return false;
}

std::string KelFsmAgent::NameAt(int32_t aIndex) const {
    if (aIndex < 0 || aIndex >= static_cast<int32_t>(_states.size()))
        return {};
    return _states[static_cast<size_t>(aIndex)].name;
}

// Properties

KelFsmAgent::PropItem* KelFsmAgent::PropertyByHash(int32_t aHash) {
    // Names are compared by hash alone, and the first match wins. The returned pointer is good
    // only until the property list grows.
    for (PropItem& property : _properties) {
        if (property.hash == aHash)
            return &property;
    }
    return nullptr;
}

const KelFsmAgent::PropItem* KelFsmAgent::FindProperty(int32_t aHash) const {
    // The cast only reuses the search above; nothing is written, and the caller gets a const
    // pointer back.
    return const_cast<KelFsmAgent*>(this)->PropertyByHash(aHash);
}

int32_t KelFsmAgent::PropertyIndexByName(std::string_view aName) const {
    for (size_t i = 0; i < _properties.size(); ++i) {
        // Build and AddTransition compare full names here, not hashes.
        if (_properties[i].name == aName)
            return static_cast<int32_t>(i);
    }
    return -1;
}

void KelFsmAgent::WarnMissing(std::string_view aPrefix, std::string_view aName, std::string_view aSuffix, bool aAsWarning) const {
    if (!debugLog)
        return;
    std::string text;
    text.append(aPrefix).append(aName).append(aSuffix);
    if (aAsWarning) {
        K::Editor::Warning(text, kSender, this);
    } else {
        K::Editor::Log(text, kSender, this);
    }
}

void KelFsmAgent::WarnMissing(int32_t aHash) const {
    if (debugLog)
        K::Editor::Warning("Can't find property by `" + std::to_string(aHash) + "`!", kSender, this);
}

void KelFsmAgent::SetValue(std::string_view aName, bool aValue) {
    if (PropItem* property = PropertyByHash(KelHash::Get(aName))) {
        // Each overload writes its own value field and does not look at the property's kind. The
        // argument type therefore has to match the kind: an int given to a Float property lands in
        // intValue, which the conditions on that property do not read.
        property->boolValue = aValue;
    } else {
        WarnMissing("Can't find ", aName, " property!", true);
    }
}

void KelFsmAgent::SetValue(std::string_view aName, int32_t aValue) {
    if (PropItem* property = PropertyByHash(KelHash::Get(aName))) {
        property->intValue = aValue;
    } else {
        WarnMissing("Can't find `", aName, "` property!", true);
    }
}

void KelFsmAgent::SetValue(std::string_view aName, float aValue) {
    if (PropItem* property = PropertyByHash(KelHash::Get(aName))) {
        property->floatValue = aValue;
    } else {
        WarnMissing("Can't find `", aName, "` property!", true);
    }
}

void KelFsmAgent::SetValue(int32_t aHash, bool aValue) {
    // The hash overloads take a value from KelHash::Get, so a caller that keeps the hash avoids
    // computing it on each call.
    if (PropItem* property = PropertyByHash(aHash)) {
        property->boolValue = aValue;
    } else {
        WarnMissing(aHash);
    }
}

void KelFsmAgent::SetValue(int32_t aHash, int32_t aValue) {
    if (PropItem* property = PropertyByHash(aHash)) {
        property->intValue = aValue;
    } else {
        WarnMissing(aHash);
    }
}

void KelFsmAgent::SetValue(int32_t aHash, float aValue) {
    if (PropItem* property = PropertyByHash(aHash)) {
        property->floatValue = aValue;
    } else {
        WarnMissing(aHash);
    }
}

void KelFsmAgent::SetTrigger(std::string_view aName) {
    if (PropItem* property = PropertyByHash(KelHash::Get(aName))) {
        // Stays raised until an Execute ends, so setting it twice before that has the same effect
        // as setting it once.
        property->trigValue = true;
    } else {
        WarnMissing("Can't find `", aName, "` property!", false);
    }
}

void KelFsmAgent::SetTrigger(int32_t aHash) {
    if (PropItem* property = PropertyByHash(aHash)) {
        property->trigValue = true;
    } else {
        WarnMissing(aHash);
    }
}

bool KelFsmAgent::HasProperty(std::string_view aName) const { return FindProperty(KelHash::Get(aName)) != nullptr; }
bool KelFsmAgent::HasProperty(int32_t aHash) const { return FindProperty(aHash) != nullptr; }

int32_t KelFsmAgent::GetStateIndex(std::string_view aName) const { return GetStateIndex(KelHash::Get(aName)); }

int32_t KelFsmAgent::GetStateIndex(int32_t aHash) const {
    for (size_t i = 0; i < _states.size(); ++i) {
        // Slots without a state are found too, so a valid index does not promise that the state
        // can be entered. Indexes kept by callers go out of date when RemoveState closes a gap.
        if (_states[i].hash == aHash)
            return static_cast<int32_t>(i);
    }
    return -1;
}

// States and transitions

int32_t KelFsmAgent::AddState(IFsmState& aState, std::string aName) {
    // A state is recognised by its address, not its name. The -1 returned for a repeat makes Build
    // add an empty slot in its place.
    if (HasState(aState)) {
        if (debugLog)
            K::Editor::Warning("Can't to add state `" + aState.Name() + "` because it is already exists!", kSender, this);
        return -1;
    }
    StateItem item;
    item.state = &aState;
    // The hash has to be taken before the name is moved from on the next line.
    item.hash = KelHash::Get(aName);
    item.name = std::move(aName);
    // Scene-component states are platform objects, so a reference can watch their life. The slot
    // does not own the state in either case.
    if (auto* object = dynamic_cast<Platform::Object*>(&aState)) {
        item.life = object;
        item.isObject = true;
    }
    _states.push_back(std::move(item));
    return static_cast<int32_t>(_states.size()) - 1;
}

bool KelFsmAgent::HasState(const IFsmState& aState) const {
    return std::any_of(_states.begin(), _states.end(), [&aState](const StateItem& aItem) { return aItem.state == &aState; });
}

void KelFsmAgent::RemoveState(IFsmState& aState) {
    const auto found = std::find_if(_states.begin(), _states.end(), [&aState](const StateItem& aItem) { return aItem.state == &aState; });
    if (found == _states.end())
        return;
    const auto index = static_cast<int32_t>(found - _states.begin());
    // Fetched while the slot still exists; the steps below need the pointer after the slot has
    // been erased.
    IFsmState* state = StateAt(index);
    if (index == _currentStateIndex) {
        if (state != nullptr)
            state->Exit();
        // With no current index, Execute returns at once until another state is entered.
        _currentStateIndex = -1;
        _currentState = nullptr;
    } else if (_currentStateIndex > index) {
        // The current state itself does not change, only its slot: with slot 3 current, removing
        // slot 1 makes it slot 2.
        --_currentStateIndex;
    }
    if (state != nullptr) {
        if (Platform::SceneObject* object = state->GameObject())
            Platform::Destroy(object);
    }
    _states.erase(found);

    // Pairs that touch the removed slot must go before the rest are renumbered; otherwise a pair
    // for the next slot would take over this index and be erased as well. Removing slot 1 drops 0
    // to 1 and turns 2 to 3 into 1 to 2.
    std::erase_if(_transitions, [index](const Pair& aPair) { return aPair.from == index || aPair.to == index; });
    for (Pair& pair : _transitions) {
        if (pair.from > index)
            --pair.from;
        if (pair.to > index)
            --pair.to;
    }
    for (int32_t* builtin : {&_enterStateIndex, &_anyStateIndex, &_exitStateIndex}) {
        if (*builtin > index)
            --*builtin;
    }
    // Execute tests this flag before it uses _anyStateIndex, so clearing it is enough to stop
    // those checks. The null test keeps an empty slot from matching a built-in state that was not
    // created.
    if (state == _anyState.get() && state != nullptr)
        _hasAnyState = false;
    // Released last, after the final use of the pointer. Execute also tests _enterState, so
    // another state that moves into this index is not mistaken for the enter state.
    if (state == _enterState.get() && state != nullptr)
        _enterState.reset();
}

void KelFsmAgent::AddTransition(int32_t aFromStateIndex, int32_t aToStateIndex, const std::vector<KelFsmPreset::ConditionItem>& aConditions,
                                const KelFsmPreset* aPreset) {
    Pair pair;
    pair.from = aFromStateIndex;
    pair.to = aToStateIndex;
    pair.conditions = aConditions;
    for (KelFsmPreset::ConditionItem& condition : pair.conditions) {
        const std::string name = aPreset != nullptr ? aPreset->GetProperty(condition.propertyIndex).name : std::string();
        // The preset's index is translated by name into the agent's merged list. Without a preset
        // or a name it becomes -1, which Holds skips; a transition with only such conditions does
        // not fire by itself but still permits PerformState.
        condition.propertyIndex = name.empty() ? -1 : PropertyIndexByName(name);
    }
    pair.priority = static_cast<int32_t>(pair.conditions.size());
    // Kept sorted by priority, fewest conditions first; equal priorities keep their order of adding.
    const auto at = std::upper_bound(_transitions.begin(), _transitions.end(), pair.priority,
                                     [](int32_t aPriority, const Pair& aOther) { return aPriority < aOther.priority; });
    // With priorities 0, 1, 1, 2 a new 1 goes just before the 2. Repeated pairs are kept on
    // purpose of the search: two transitions between the same slots act as alternatives, each with
    // its own conditions.
    _transitions.insert(at, std::move(pair));
}

bool KelFsmAgent::HasTransition(int32_t aFromStateIndex, int32_t aToStateIndex) const {
    return std::any_of(_transitions.begin(), _transitions.end(),
                       [=](const Pair& aPair) { return aPair.from == aFromStateIndex && aPair.to == aToStateIndex; });
}

void KelFsmAgent::RemoveTransition(int32_t aFromStateIndex, int32_t aToStateIndex) {
    // Only the first match is removed, which is the one with the fewest conditions; others between
    // the same slots remain.
    const auto found = std::find_if(_transitions.begin(), _transitions.end(),
                                    [=](const Pair& aPair) { return aPair.from == aFromStateIndex && aPair.to == aToStateIndex; });
    if (found != _transitions.end())
        _transitions.erase(found);
}

// States are destroyed without an Exit call. The properties and their values stay as they are.
void KelFsmAgent::Clear() {
    _currentState = nullptr;
    _currentStateIndex = -1;
    for (size_t i = 0; i < _states.size(); ++i) {
        // StateAt skips empty slots and objects already destroyed, and it needs the slots, so the
        // list is emptied only after this loop.
        if (IFsmState* state = StateAt(static_cast<int32_t>(i))) {
            if (Platform::SceneObject* object = state->GameObject())
                Platform::Destroy(object);
        }
    }
    _states.clear();
    _transitions.clear();
    _hasAnyState = false;
}

void KelFsmAgent::Describe(Platform::TypeBuilder<KelFsmAgent>& aType) {
    aType.Name("KelFsmAgent");
    aType.Base<Platform::SceneComponent>();
    // Only the authored settings are registered; slots, properties and transitions are built from
    // the presets on waking.
    aType.Field("presets", &KelFsmAgent::presets).Serialized();
    aType.Field("manualUpdate", &KelFsmAgent::manualUpdate).Serialized();
    aType.Field("debugLog", &KelFsmAgent::debugLog).Serialized();
}

} // namespace Kelmont::Fsm

PLATFORM_REGISTER_TYPE(Kelmont::Fsm::KelFsmAgent)
