#pragma once
#include <cstdint>
#include <limits>
#include <string>

#include "framework/stats/StatKind.h"
#include "framework/utils/KelMath.h"
#include "platform/core/EnumInfo.h"
#include "platform/core/TypeInfo.h"

namespace Kelmont::Stats {

/// The value a stat of that kind starts from: the lowest finite float for `Max`, the highest for
/// `Min`, 0 otherwise.
[[nodiscard]] constexpr float StartValue(StatKind aKind) {
    switch (aKind) {
    case StatKind::Max: return std::numeric_limits<float>::lowest();
    case StatKind::Min: return std::numeric_limits<float>::max();
    default: return 0.0f;
    }
}

/// The name of an enumeration value, or its number when it has none.
template <Platform::DescribedEnum T>
[[nodiscard]] std::string EnumName(T aValue) {
    const auto number = static_cast<int64_t>(aValue);
    if (const std::string* name = Platform::EnumInfoOf<T>()->NameOf(number))
        return *name;
    return std::to_string(number);
}

/// One numeric stat named by a value of TStat. Saved as { "stat_id", "value", "kind" }.
template <Platform::DescribedEnum TStat>
class KelStat {
public:
    /// A change smaller than this is stored but not reported.
    static constexpr float kEpsilon = 0.00001f;

    TStat statId{};
    float value = 0.0f;
    StatKind kind = StatKind::Add;

    KelStat() = default;
    /// A default of exactly 0 means the kind's start value.
    KelStat(TStat aStatId, StatKind aKind, float aDefValue)
        : statId(aStatId), value(aDefValue == 0.0f ? StartValue(aKind) : aDefValue), kind(aKind) {}

    /// The integer of `statId`, read once.
    [[nodiscard]] int StatId() const {
        if (_statId < 0)
            _statId = static_cast<int>(statId);
        return _statId;
    }
    [[nodiscard]] float PrevValue() const { return _prevValue; }

    /// Applies aValue by kind and stores the result; true when it moved by more than kEpsilon.
    bool UpdateValue(float aValue) {
        _prevValue = value;
        float next = value;
        switch (kind) {
        case StatKind::Max: next = aValue > value ? aValue : value; break;
        case StatKind::Min: next = aValue < value ? aValue : value; break;
        case StatKind::Replace: next = aValue; break;
        case StatKind::Add: next = value + aValue; break;
        default: return false;
        }
        value = next;
        return !KelMath::Equal(_prevValue, value, kEpsilon);
    }
    void Reset() { value = StartValue(kind); }

    static void Describe(Platform::TypeBuilder<KelStat>& aType) {
        aType.Field("statId", &KelStat::statId).Json("stat_id");
        aType.Field("value", &KelStat::value).Json("value");
        aType.Field("kind", &KelStat::kind).Json("kind");
    }

private:
    float _prevValue = 0.0f;
    mutable int _statId = -1;
};

} // namespace Kelmont::Stats
