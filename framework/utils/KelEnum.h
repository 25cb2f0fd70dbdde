#pragma once
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/log/K.h"
#include "framework/utils/KelRandom.h"
#include "platform/core/EnumInfo.h"

namespace Kelmont {

/// Listing, parsing and random picking of the values of an enumeration described to the
/// platform (`DescribeEnum`, next to the enumeration). Names match case-sensitively.
struct KelEnum {
    /// Every described value, in ascending order of value compared as unsigned numbers (so a
    /// negative value comes last).
    template <Platform::DescribedEnum T>
    [[nodiscard]] static std::vector<T> GetValues() {
        std::vector<T> values;
        for (const auto& entry : SortedEntries<T>()) {
            values.push_back(static_cast<T>(entry->value));
        }
        return values;
    }

    /// The names of GetValues, in the same order.
    template <Platform::DescribedEnum T>
    [[nodiscard]] static std::vector<std::string> GetStringValues() {
        std::vector<std::string> names;
        for (const auto& entry : SortedEntries<T>()) {
            names.push_back(entry->name);
        }
        return names;
    }

    /// The value named aValue; none for a name T does not have.
    template <Platform::DescribedEnum T>
    [[nodiscard]] static std::optional<T> TryParse(std::string_view aValue) {
        int64_t number = 0;
        if (!Platform::EnumInfoOf<T>()->ValueOf(aValue, number)) {
            return std::nullopt;
        }
        return static_cast<T>(number);
    }

    /// The value named aValue. An unknown name is an error and gives T's zero value.
    template <Platform::DescribedEnum T>
    [[nodiscard]] static T Parse(std::string_view aValue) {
        if (const auto value = TryParse<T>(aValue)) {
            return *value;
        }
        K::Error("[KelEnum] `" + std::string(aValue) + "` is no value of " + Platform::EnumInfoOf<T>()->Name());
        return T{};
    }

    /// The value named aValue, aDefaultValue for any failure.
    template <Platform::DescribedEnum T>
    [[nodiscard]] static T Parse(std::string_view aValue, T aDefaultValue) {
        return TryParse<T>(aValue).value_or(aDefaultValue);
    }

    /// GetValues at KelRandom::Range(0, count - 1); T's zero value, drawing nothing, for an
    /// enumeration described without values.
    template <Platform::DescribedEnum T>
    [[nodiscard]] static T GetRandomValue() {
        const auto values = GetValues<T>();
        return values.empty() ? T{} : values[static_cast<size_t>(KelRandom::Range(0, static_cast<int>(values.size()) - 1))];
    }

private:
    template <Platform::DescribedEnum T>
    [[nodiscard]] static std::vector<const Platform::EnumInfo::Entry*> SortedEntries() {
        using Unsigned = std::make_unsigned_t<std::underlying_type_t<T>>;
        std::vector<const Platform::EnumInfo::Entry*> entries;
        for (const auto& entry : Platform::EnumInfoOf<T>()->Entries()) {
            entries.push_back(&entry);
        }
        std::stable_sort(entries.begin(), entries.end(), [](const auto* aA, const auto* aB) {
            return static_cast<Unsigned>(aA->value) < static_cast<Unsigned>(aB->value);
        });
        return entries;
    }
};

} // namespace Kelmont
