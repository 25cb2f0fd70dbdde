/*
 * Builds, queries and edits the state graph and describes its fields for serialization.
 * Transitions and conditions refer to states and properties by position, not by name, so erasing
 * or reordering an entry retargets them unless their indexes are rewritten too. Removing a
 * property does that rewriting within this preset.
 */
#include "framework/fsmagent/KelFsmPreset.h"

#include <algorithm>

#include "platform/assets/Template.h"

namespace Kelmont::Fsm {

// The order fixes the indexes: Enter 0, Exit 1, Any State 2, so the next state appended gets 3.
// The agent starts in state 0, hence Enter comes first.
KelFsmPreset::KelFsmPreset() {
    states.push_back({"Enter", StateKind::Enter, nullptr, Platform::Vec2(440.0f, 122.0f), false});
    states.push_back({"Exit", StateKind::Exit, nullptr, Platform::Vec2(440.0f, 176.0f), false});
    states.push_back({"Any State", StateKind::AnyState, nullptr, Platform::Vec2(440.0f, 230.0f), false});
}

// Returns a copy, so changing it leaves the preset as it was. A condition's default index of -1
// also yields the empty item, whose kind reads Bool.
KelFsmPreset::PropItem KelFsmPreset::GetProperty(int32_t aPropertyIndex) const {
    if (aPropertyIndex < 0 || aPropertyIndex >= static_cast<int32_t>(properties.size()))
        return {};
    return properties[static_cast<size_t>(aPropertyIndex)];
}

std::vector<std::string> KelFsmPreset::GetPropertyNames() const {
    std::vector<std::string> names;
    names.reserve(properties.size());
    for (const PropItem& property : properties)
        names.push_back(property.name);
    return names;
}

// Nothing enforces unique pairs, so a second transition between the same two states stays hidden
// behind the first.
int32_t KelFsmPreset::GetTransitionIndex(int32_t aFrom, int32_t aTo) const {
    for (size_t i = 0; i < transitions.size(); ++i) {
        if (transitions[i].fromStateIndex == aFrom && transitions[i].toStateIndex == aTo)
            return static_cast<int32_t>(i);
    }
    return -1;
}

void KelFsmPreset::RemovePropertyAt(int32_t aPropertyIndex) {
    if (aPropertyIndex < 0 || aPropertyIndex >= static_cast<int32_t>(properties.size()))
        return;
    // A transition that loses its last condition is kept and then counts as one without
    // conditions.
    for (TransitionItem& transition : transitions) {
        // Erase before shifting: with property 2 removed, a condition moved from 3 to 2 would
        // otherwise match and be erased as well.
        std::erase_if(transition.conditions,
                      [aPropertyIndex](const ConditionItem& aCondition) { return aCondition.propertyIndex == aPropertyIndex; });
        // Removing property 1 turns conditions on 2 and 3 into 1 and 2; those on 0 or -1 stay.
        for (ConditionItem& condition : transition.conditions) {
            if (condition.propertyIndex > aPropertyIndex)
                --condition.propertyIndex;
        }
    }
    properties.erase(properties.begin() + aPropertyIndex);
}

void KelFsmPreset::StateItem::Describe(Platform::TypeBuilder<StateItem>& aType) {
    aType.Name("KelFsmPreset.StateItem");
    aType.Field("name", &StateItem::name).Serialized();
    aType.Field("kind", &StateItem::kind).Serialized();
    aType.Field("prefab", &StateItem::prefab).Serialized();
    aType.Field("position", &StateItem::position).Serialized();
    aType.Field("isDefault", &StateItem::isDefault).Serialized();
}

void KelFsmPreset::ConditionItem::Describe(Platform::TypeBuilder<ConditionItem>& aType) {
    aType.Name("KelFsmPreset.ConditionItem");
    aType.Field("propertyIndex", &ConditionItem::propertyIndex).Serialized();
    aType.Field("kind", &ConditionItem::kind).Serialized();
    aType.Field("boolCondition", &ConditionItem::boolCondition).Serialized();
    aType.Field("intCondition", &ConditionItem::intCondition).Serialized();
    aType.Field("floatCondition", &ConditionItem::floatCondition).Serialized();
}

void KelFsmPreset::TransitionItem::Describe(Platform::TypeBuilder<TransitionItem>& aType) {
    aType.Name("KelFsmPreset.TransitionItem");
    aType.Field("fromStateIndex", &TransitionItem::fromStateIndex).Serialized();
    aType.Field("toStateIndex", &TransitionItem::toStateIndex).Serialized();
    aType.Field("conditions", &TransitionItem::conditions).Serialized();
}

void KelFsmPreset::PropItem::Describe(Platform::TypeBuilder<PropItem>& aType) {
    aType.Name("KelFsmPreset.PropItem");
    aType.Field("name", &PropItem::name).Serialized();
    aType.Field("kind", &PropItem::kind).Serialized();
}

void KelFsmPreset::Describe(Platform::TypeBuilder<KelFsmPreset>& aType) {
    aType.Name("KelFsmPreset");
    aType.Base<Platform::Asset>();
    aType.Field("states", &KelFsmPreset::states).Serialized();
    aType.Field("transitions", &KelFsmPreset::transitions).Serialized();
    aType.Field("properties", &KelFsmPreset::properties).Serialized();
}

} // namespace Kelmont::Fsm

PLATFORM_REGISTER_TYPE(Kelmont::Fsm::KelFsmPreset)
