/*
 * Moves the level record between memory and its JSON document, sharing one cached record between
 * Load and ResetCache.
 */
#include "game/core/saves/LevelBoxLoader.h"

#include <string>

#include "framework/json/KelJSON.h"
#include "framework/log/K.h"
#include "game/core/saves/RecordLoad.h"
#include "game/core/saves/SaveDocument.h"

namespace Vexmire {

std::shared_ptr<LevelBox> LevelBoxLoader::Load(std::string_view aSaveName, std::shared_ptr<LevelBox> aTarget) {
    const RecordLoad load{aSaveName, defaultSave, saveVersion, "LevelsBoxLoader",
                          "Levels `" + std::string(aSaveName) + "` data not found."};
    // The cache slot is chosen by record type alone, so loads under different save names share it
    // until ResetCache empties it.
    return LoadRecord(load, std::move(aTarget), &CachedRecord<LevelBox>(), MapRecord<LevelBox>);
}

void LevelBoxLoader::Write(std::string_view aSaveName, const LevelBox& aSource) {
    SaveDocument::Write(aSaveName, Kelmont::KelJSON::Serialize(aSource));
}

void LevelBoxLoader::ResetCache() { CachedRecord<LevelBox>().reset(); }

} // namespace Vexmire
