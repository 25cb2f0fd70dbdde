#pragma once
#include <memory>
#include <string_view>

#include "game/core/saves/LevelBox.h"

namespace Vexmire {

/// Loads and stores the LevelBox. Every load without a target returns the same cached record for
/// the rest of the process, so all callers share it. Main thread only.
struct LevelBoxLoader {
    static constexpr const char* SaveKey = "levels_slot_0";
    static constexpr int saveVersion = 1;
    /// Read when the key is absent: its version never matches, so a fresh record is kept.
    static constexpr const char* defaultSave = "{ \"version\": 0 }";

    /// The cached record when there is one and no target is given. Otherwise aTarget (or a fresh
    /// record) becomes the cache and is filled from the document under aSaveName when its version
    /// is saveVersion; any other document leaves it untouched with a verbose note.
    static std::shared_ptr<LevelBox> Load(std::string_view aSaveName, std::shared_ptr<LevelBox> aTarget = nullptr);
    /// Stores the record's document under aSaveName (the store is not saved to disk). The cache is
    /// left alone.
    static void Write(std::string_view aSaveName, const LevelBox& aSource);

    /// Forgets the cached record (tests; the game never does).
    static void ResetCache();
};

} // namespace Vexmire
