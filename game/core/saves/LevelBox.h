#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/TypeInfo.h"

namespace Vexmire {

/// Which levels the player may start: one flag per level index of the levels preset. Saved as
/// "levels_slot_0" by LevelBoxLoader.
struct LevelBox {
    static constexpr int LevelCount = 11; // levels of a fresh record

    int32_t version = 1;           // document version
    std::vector<int32_t> unlocked; // "unlocked_levels": non-zero = available; level 0 starts unlocked

    LevelBox();

    /// Whether the level may be started; false for an index outside the stored array (a hard-mode
    /// level, or a document with a shorter array).
    [[nodiscard]] bool IsAvailable(int aLevelIndex) const;
    /// Unlocks a level. An index past a shorter stored array but inside the levels of a fresh
    /// record grows the array (new entries locked), so the unlock is kept; other indexes are
    /// ignored with a verbose note.
    LevelBox& Unlock(int aLevelIndex);

    static void Describe(Platform::TypeBuilder<LevelBox>& aType);
};

} // namespace Vexmire
