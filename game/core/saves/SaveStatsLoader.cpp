/*
 * Connects SaveStats to the shared load and its process-wide cache. Once a record is cached, a
 * Load without a target returns it whatever name is passed, and the store isn't read.
 */
#include "game/core/saves/SaveStatsLoader.h"

#include <string>

#include "framework/log/K.h"
#include "game/core/saves/RecordLoad.h"
#include "game/core/saves/SaveDocument.h"

namespace Vexmire {

std::shared_ptr<SaveStats> SaveStatsLoader::Load(std::string_view aSaveName, std::shared_ptr<SaveStats> aTarget) {
    const RecordLoad load{aSaveName, defaultSave, saveVersion, "SaveStatsLoader", "Stats `" + std::string(aSaveName) + "` data not found."};
    // The fill runs only for a document of the right version. It must set stats before calling
    // Read, which rebuilds the list from it.
    return LoadRecord(load, std::move(aTarget), &CachedRecord<SaveStats>(), [](const Kelmont::KelJSONNode& aDocument, SaveStats& aStats) {
        aStats.stats = aDocument["stats"];
        aStats.Read();
    });
}

void SaveStatsLoader::Write(std::string_view aSaveName, const std::shared_ptr<SaveStats>& aSource) {
    if (!aSource) {
        Kelmont::K::Warning("[SaveStatsLoader] Write of no record to `" + std::string(aSaveName) + "` skipped.");
        return;
    }
    const Kelmont::KelJSONNode document = Kelmont::KelJSONNode::NewObject();
    document["version"].SetAsInt(saveVersion);
    // A record never written nor read has no stats yet: it is stored as its (empty) list.
    if (!aSource->stats.IsObject())
        aSource->Write();
    document.Set("stats", aSource->stats);
    SaveDocument::Write(aSaveName, document);
    // The cache shares the caller's object, so later changes to it are seen by loads without a
    // target even before the next Write.
    CachedRecord<SaveStats>() = aSource;
}

// Holders of the old record keep it; the next load without a target builds a new one from the
// store.
void SaveStatsLoader::ResetCache() { CachedRecord<SaveStats>().reset(); }

} // namespace Vexmire
