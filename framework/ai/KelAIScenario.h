#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Vec2.h"

namespace Platform {
class Template;
}

namespace Kelmont::AI {

/// One atom value of a scenario item list: a condition id and the value.
struct KelAIScenarioItem {
    int id = 0; // a condition id (its position in the condition list)
    bool value = false;

    static void Describe(Platform::TypeBuilder<KelAIScenarioItem>& aType);
};

struct KelAIScenarioConditionItem {
    int id = 0; // equals the item's position in the list
    std::string name;

    static void Describe(Platform::TypeBuilder<KelAIScenarioConditionItem>& aType);
};

/// The condition names of a scenario; condition i becomes planner atom i.
class KelAIScenarioCondition {
public:
    std::vector<KelAIScenarioConditionItem> list;

    /// The name of the item whose id is aIndex; nullptr when none has it.
    [[nodiscard]] const std::string* GetName(int aIndex) const;
    /// The id of the first item of that name, or -1.
    [[nodiscard]] int GetIndex(const std::string& aConditionName) const;
    /// The name at a position; nullptr outside the list.
    [[nodiscard]] const std::string* operator[](int aIndex) const;
    [[nodiscard]] int Count() const { return static_cast<int>(list.size()); }
    [[nodiscard]] KelAIScenarioCondition Clone() const { return *this; }

    static void Describe(Platform::TypeBuilder<KelAIScenarioCondition>& aType);
};

struct KelAIScenarioAction {
    std::string name = "<Unnamed>";
    bool isDefault = false;
    std::shared_ptr<Platform::Template> state; // the state's template; its root holds a KelAIState
    int cost = 0;                              // >= 0
    Platform::Vec2 position;                   // place in the scenario editor; no effect at run time
    std::vector<KelAIScenarioItem> pre;
    std::vector<KelAIScenarioItem> post;

    static void Describe(Platform::TypeBuilder<KelAIScenarioAction>& aType);
};

struct KelAIScenarioGoal {
    std::string name = "<Unnamed>";
    bool isDefault = false;
    Platform::Vec2 position; // place in the scenario editor
    std::vector<KelAIScenarioItem> conditions;

    static void Describe(Platform::TypeBuilder<KelAIScenarioGoal>& aType);
};

/// A test world of the scenario editor; the run time does not read it.
struct KelAIWorldState {
    Platform::Vec2 position;
    bool isAutoUpdate = false;
    std::vector<KelAIScenarioItem> list;

    static void Describe(Platform::TypeBuilder<KelAIWorldState>& aType);
};

/// A designer's AI scenario: the conditions, actions and goals an agent's planner is filled from.
/// A data asset: {"type": "KelAIScenario", "fields": {"conditions": {"list": [...]}, "actions": [...],
/// "goals": [...], "worldStates": [...]}}; an action's "state" is {"asset": "<template path>"}.
class KelAIScenario : public Platform::Asset {
public:
    KelAIScenarioCondition conditions;
    std::vector<KelAIScenarioAction> actions;
    std::vector<KelAIScenarioGoal> goals;
    std::vector<KelAIWorldState> worldStates;

    /// Appends a condition whose id is its position.
    void AddCondition(std::string aName);
    /// Removes the condition at aIndex, the items that name it, and lowers every greater id by
    /// one, so ids stay equal to positions. An index outside the list does nothing.
    void RemoveConditionAt(int aIndex);

    static void Describe(Platform::TypeBuilder<KelAIScenario>& aType);
};

} // namespace Kelmont::AI
