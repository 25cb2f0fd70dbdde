#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// The lookups the switchable level objects make in their `states` tables. A table without an
/// entry for a requested state, or an empty one, is a level-data error: it is warned about with
/// the object and the state, and the caller keeps its current entry.
namespace StateTable {

/// The index of the first entry whose `state` is aState; -1 for none.
template <class TEntry, class TState>
[[nodiscard]] int IndexOf(const std::vector<TEntry>& aStates, TState aState) {
    for (size_t i = 0; i < aStates.size(); ++i) {
        if (aStates[i].state == aState)
            return static_cast<int>(i);
    }
    return -1;
}

/// The state's name as data files write it.
template <class TState>
[[nodiscard]] std::string NameOf(TState aState) {
    const std::string* name = DescribeEnum(aState).NameOf(static_cast<int64_t>(aState));
    return name != nullptr ? *name : std::to_string(static_cast<int64_t>(aState));
}

/// Warns that aObject's table has no entry for aState.
void WarnMissing(const Platform::SceneComponent& aObject, const std::string& aClass, const std::string& aState);
/// The entry after aCurrent, wrapping to 0; -1, with a warning, for an empty table.
[[nodiscard]] int Next(const Platform::SceneComponent& aObject, const std::string& aClass, int aCurrent, size_t aCount);

} // namespace StateTable
} // namespace Vexmire
