/*
 * Keeps condition ids in step as conditions are added and removed, and names the fields stored for
 * a scenario. Actions, goals and test worlds refer to a condition by id, so an id must equal its
 * position in `conditions.list`. `AddCondition` and `RemoveConditionAt` keep that rule; changing
 * `list` directly leaves the ids as they were. The `Describe` functions give the serialized form,
 * from the small item structs up to the asset.
 */
#include "framework/ai/KelAIScenario.h"

#include "platform/assets/Template.h"

namespace Kelmont::AI {

namespace {

/// Drops the items naming aId and lowers the greater ids, walking from the end.
void RemoveId(std::vector<KelAIScenarioItem>& aItems, int aId) {
    // Erasing moves only the entries behind i, which this walk has already handled, so no entry is
    // skipped or lowered twice. With aId 1, the ids 0, 1, 3 become 0, 2.
    for (size_t i = aItems.size(); i-- > 0;) {
        if (aItems[i].id == aId) {
            aItems.erase(aItems.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (aItems[i].id > aId) {
            --aItems[i].id;
        }
    }
}

} // namespace

// Matches the stored id, whereas `operator[]` goes by position; the two agree while ids equal
// positions. The pointer reaches into `list`, so adding or removing a condition can invalidate it.
const std::string* KelAIScenarioCondition::GetName(int aIndex) const {
    for (const KelAIScenarioConditionItem& item : list) {
        if (item.id == aIndex)
            return &item.name;
    }
    return nullptr;
}

int KelAIScenarioCondition::GetIndex(const std::string& aConditionName) const {
    for (const KelAIScenarioConditionItem& item : list) {
        if (item.name == aConditionName)
            return item.id;
    }
    return -1;
}

const std::string* KelAIScenarioCondition::operator[](int aIndex) const {
    if (aIndex < 0 || aIndex >= Count())
        return nullptr;
    return &list[static_cast<size_t>(aIndex)].name;
}

// `Count()` is read while the new item is being built, before the list grows, so the first
// condition gets id 0 and the fourth id 3.
void KelAIScenario::AddCondition(std::string aName) { conditions.list.push_back({conditions.Count(), std::move(aName)}); }

void KelAIScenario::RemoveConditionAt(int aIndex) {
    if (aIndex < 0 || aIndex >= conditions.Count())
        return;
    for (KelAIScenarioConditionItem& item : conditions.list) {
        if (item.id > aIndex)
            --item.id;
    }
    // The item lists still hold the old ids, so `RemoveId` must run exactly once on each; a second
    // pass would drop the items of the condition that has just moved down to aIndex.
    for (KelAIScenarioAction& action : actions) {
        RemoveId(action.pre, aIndex);
        RemoveId(action.post, aIndex);
    }
    for (KelAIScenarioGoal& goal : goals)
        RemoveId(goal.conditions, aIndex);
    for (KelAIWorldState& world : worldStates)
        RemoveId(world.list, aIndex);
    // aIndex is a position here but an id in the loops above, which works only while the two are
    // equal.
    conditions.list.erase(conditions.list.begin() + aIndex);
}

void KelAIScenarioItem::Describe(Platform::TypeBuilder<KelAIScenarioItem>& aType) {
    aType.Name("KelAIScenarioItem");
    // The quoted names are the keys in the stored data, so they have to match existing scenarios
    // even if a member is renamed.
    aType.Field("id", &KelAIScenarioItem::id).Serialized();
    aType.Field("value", &KelAIScenarioItem::value).Serialized();
}

void KelAIScenarioConditionItem::Describe(Platform::TypeBuilder<KelAIScenarioConditionItem>& aType) {
    aType.Name("KelAIScenarioConditionItem");
    aType.Field("id", &KelAIScenarioConditionItem::id).Serialized();
    aType.Field("name", &KelAIScenarioConditionItem::name).Serialized();
}

void KelAIScenarioCondition::Describe(Platform::TypeBuilder<KelAIScenarioCondition>& aType) {
    aType.Name("KelAIScenarioCondition");
    aType.Field("list", &KelAIScenarioCondition::list).Serialized();
}

void KelAIScenarioAction::Describe(Platform::TypeBuilder<KelAIScenarioAction>& aType) {
    aType.Name("KelAIScenarioAction");
    aType.Field("name", &KelAIScenarioAction::name).Serialized();
    aType.Field("isDefault", &KelAIScenarioAction::isDefault).Serialized();
    aType.Field("state", &KelAIScenarioAction::state).Serialized();
    aType.Field("cost", &KelAIScenarioAction::cost).Serialized();
    aType.Field("position", &KelAIScenarioAction::position).Serialized();
    aType.Field("pre", &KelAIScenarioAction::pre).Serialized();
    aType.Field("post", &KelAIScenarioAction::post).Serialized();
}

void KelAIScenarioGoal::Describe(Platform::TypeBuilder<KelAIScenarioGoal>& aType) {
    aType.Name("KelAIScenarioGoal");
    aType.Field("name", &KelAIScenarioGoal::name).Serialized();
    aType.Field("isDefault", &KelAIScenarioGoal::isDefault).Serialized();
    aType.Field("position", &KelAIScenarioGoal::position).Serialized();
    aType.Field("conditions", &KelAIScenarioGoal::conditions).Serialized();
}

void KelAIWorldState::Describe(Platform::TypeBuilder<KelAIWorldState>& aType) {
    aType.Name("KelAIWorldState");
    aType.Field("position", &KelAIWorldState::position).Serialized();
    aType.Field("isAutoUpdate", &KelAIWorldState::isAutoUpdate).Serialized();
    aType.Field("list", &KelAIWorldState::list).Serialized();
}

void KelAIScenario::Describe(Platform::TypeBuilder<KelAIScenario>& aType) {
    aType.Name("KelAIScenario");
    aType.Base<Platform::Asset>();
    aType.Field("conditions", &KelAIScenario::conditions).Serialized();
    aType.Field("actions", &KelAIScenario::actions).Serialized();
    aType.Field("goals", &KelAIScenario::goals).Serialized();
    aType.Field("worldStates", &KelAIScenario::worldStates).Serialized();
}

} // namespace Kelmont::AI

PLATFORM_REGISTER_TYPE(Kelmont::AI::KelAIScenario)
