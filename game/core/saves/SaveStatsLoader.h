#pragma once
#include <memory>
#include <string_view>

#include "game/core/saves/SaveStats.h"

namespace Vexmire {

/// Loads and stores SaveStats. Every load without a target returns the same cached record for the
/// rest of the process. Main thread only.
struct SaveStatsLoader {
    static constexpr const char* SaveKey = "stats_slot_0";
    static constexpr int saveVersion = 1;
    /// Read when the key is absent: an empty list.
    static constexpr const char* defaultSave = "{ \"version\": 1, \"stats\": { \"count\": 0 } }";

    /// As LevelBoxLoader::Load; a current document sets `stats` and rebuilds the list.
    static std::shared_ptr<SaveStats> Load(std::string_view aSaveName, std::shared_ptr<SaveStats> aTarget = nullptr);
    /// Stores { "version": 1, "stats": the record's stats } (call SaveStats::Write first to
    /// rebuild them) without saving the store to disk; the record becomes the cache.
    static void Write(std::string_view aSaveName, const std::shared_ptr<SaveStats>& aSource);

    /// Forgets the cached record (tests; the game never does).
    static void ResetCache();
};

} // namespace Vexmire
