#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Platform {

/// The names of an enumeration's values, so data files and saves can spell them.
///
/// An enumeration is described by a free function found next to it (argument-dependent lookup):
///
///     enum class ActionMode { Call, Enable, Disable };
///     inline const Platform::EnumInfo& DescribeEnum(ActionMode) {
///         static const auto info = Platform::EnumInfo::Make<ActionMode>(
///             "ActionMode", {{"Call", ActionMode::Call}, {"Enable", ActionMode::Enable}, {"Disable", ActionMode::Disable}});
///         return info;
///     }
///
/// An enumeration without one is still read and written, by number only.
class EnumInfo {
public:
    struct Entry {
        std::string name;
        int64_t value = 0;
    };

    EnumInfo(std::string aName, std::vector<Entry> aEntries) : _name(std::move(aName)), _entries(std::move(aEntries)) {}

    template <class E>
    [[nodiscard]] static EnumInfo Make(std::string aName, std::initializer_list<std::pair<const char*, E>> aEntries) {
        static_assert(std::is_enum_v<E>);
        std::vector<Entry> entries;
        entries.reserve(aEntries.size());
        for (const auto& [name, value] : aEntries) {
            entries.push_back({name, static_cast<int64_t>(value)});
        }
        return EnumInfo(std::move(aName), std::move(entries));
    }

    [[nodiscard]] const std::string& Name() const { return _name; }
    /// Values in the order they were described.
    [[nodiscard]] const std::vector<Entry>& Entries() const { return _entries; }

    /// The name of the first entry with that value; nullptr when no entry has it.
    [[nodiscard]] const std::string* NameOf(int64_t aValue) const {
        for (const Entry& entry : _entries) {
            if (entry.value == aValue)
                return &entry.name;
        }
        return nullptr;
    }
    /// The value of a name (case-sensitive); false when no entry is called so.
    [[nodiscard]] bool ValueOf(std::string_view aName, int64_t& aOut) const {
        for (const Entry& entry : _entries) {
            if (entry.name == aName) {
                aOut = entry.value;
                return true;
            }
        }
        return false;
    }

private:
    std::string _name;
    std::vector<Entry> _entries;
};

template <class E>
concept DescribedEnum = std::is_enum_v<E> && requires(E aValue) {
    { DescribeEnum(aValue) } -> std::convertible_to<const EnumInfo&>;
};

/// The description of E, or nullptr for an enumeration that has none.
template <class E>
[[nodiscard]] const EnumInfo* EnumInfoOf() {
    if constexpr (DescribedEnum<E>) {
        return &DescribeEnum(E{});
    } else {
        return nullptr;
    }
}

} // namespace Platform
