#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EnumInfo.h"
#include "platform/assets/Asset.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Vec2.h"

namespace Platform {
class Template;
}

namespace Kelmont::Fsm {

/// The graph of a property-driven machine (`KelFsmAgent`): states, conditional transitions and
/// the properties the conditions test. A data asset: {"type": "KelFsmPreset", "fields": {...}}.
/// A new preset holds the built-in states "Enter", "Exit" and "Any State".
class KelFsmPreset : public Platform::Asset {
public:
    enum class StateKind { Enter = 0, Exit = 1, AnyState = 2, Custom = 3 };
    enum class PropertyKind { Bool = 0, Int = 1, Float = 2, Trigger = 3 };
    enum class ConditionKind { Trigger = 0, IsTrue = 1, IsFalse = 2, UpperThan = 3, LowerThan = 4, Equal = 5 };

    struct StateItem {
        std::string name; // also given to the state's scene object
        StateKind kind = StateKind::Custom;
        std::shared_ptr<Platform::Template> prefab; // template of a Custom state; its root carries a KelFsmState
        Platform::Vec2 position;                    // place in the authoring graph
        bool isDefault = false;

        static void Describe(Platform::TypeBuilder<StateItem>& aType);
    };

    struct ConditionItem {
        int32_t propertyIndex = -1; // into the preset's properties (the agent's, once copied by an agent)
        ConditionKind kind = ConditionKind::Trigger;
        bool boolCondition = false; // carried along; no check reads it
        int32_t intCondition = 0;
        float floatCondition = 0.0f;

        static void Describe(Platform::TypeBuilder<ConditionItem>& aType);
    };

    struct TransitionItem {
        int32_t fromStateIndex = 0;
        int32_t toStateIndex = 0;
        std::vector<ConditionItem> conditions;

        static void Describe(Platform::TypeBuilder<TransitionItem>& aType);
    };

    struct PropItem {
        std::string name;
        PropertyKind kind = PropertyKind::Bool;

        static void Describe(Platform::TypeBuilder<PropItem>& aType);
    };

    KelFsmPreset();

    std::vector<StateItem> states;
    std::vector<TransitionItem> transitions;
    std::vector<PropItem> properties;

    /// The property at aPropertyIndex, or an empty item (no name) when the index is out of range.
    [[nodiscard]] PropItem GetProperty(int32_t aPropertyIndex) const;
    [[nodiscard]] std::vector<std::string> GetPropertyNames() const;
    /// The index of the first transition from aFrom to aTo, or -1.
    [[nodiscard]] int32_t GetTransitionIndex(int32_t aFrom, int32_t aTo) const;
    /// Removes the property and every condition on it; conditions on later properties follow their
    /// property down. An index out of range is ignored.
    void RemovePropertyAt(int32_t aPropertyIndex);

    static void Describe(Platform::TypeBuilder<KelFsmPreset>& aType);
};

inline const Platform::EnumInfo& DescribeEnum(KelFsmPreset::StateKind) {
    using E = KelFsmPreset::StateKind;
    static const auto info = Platform::EnumInfo::Make<E>(
        "StateKind", {{"Enter", E::Enter}, {"Exit", E::Exit}, {"AnyState", E::AnyState}, {"Custom", E::Custom}});
    return info;
}
inline const Platform::EnumInfo& DescribeEnum(KelFsmPreset::PropertyKind) {
    using E = KelFsmPreset::PropertyKind;
    static const auto info =
        Platform::EnumInfo::Make<E>("PropertyKind", {{"Bool", E::Bool}, {"Int", E::Int}, {"Float", E::Float}, {"Trigger", E::Trigger}});
    return info;
}
inline const Platform::EnumInfo& DescribeEnum(KelFsmPreset::ConditionKind) {
    using E = KelFsmPreset::ConditionKind;
    static const auto info = Platform::EnumInfo::Make<E>("ConditionKind", {{"Trigger", E::Trigger},
                                                                           {"IsTrue", E::IsTrue},
                                                                           {"IsFalse", E::IsFalse},
                                                                           {"UpperThan", E::UpperThan},
                                                                           {"LowerThan", E::LowerThan},
                                                                           {"Equal", E::Equal}});
    return info;
}

} // namespace Kelmont::Fsm
