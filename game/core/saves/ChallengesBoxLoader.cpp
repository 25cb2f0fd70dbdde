/*
 * Moves the challenge record between memory and its JSON document: Load describes the document and
 * leaves the work to LoadRecord, Write serializes the record for SaveDocument.
 */
#include "game/core/saves/ChallengesBoxLoader.h"

#include <string>

#include "framework/json/KelJSON.h"
#include "framework/log/K.h"
#include "game/core/saves/RecordLoad.h"
#include "game/core/saves/SaveDocument.h"

namespace Vexmire {

std::shared_ptr<ChallengesBox> ChallengesBoxLoader::Load(std::string_view aSaveName, std::shared_ptr<ChallengesBox> aTarget) {
    const RecordLoad load{aSaveName, defaultSave, saveVersion, "ChallengesBoxLoader",
                          "Challenges `" + std::string(aSaveName) + "` data not found."};
    // LevelBoxLoader passes its cache slot in place of this null.
    return LoadRecord(load, std::move(aTarget), nullptr, MapRecord<ChallengesBox>);
}

void ChallengesBoxLoader::Write(std::string_view aSaveName, const ChallengesBox& aSource) {
    SaveDocument::Write(aSaveName, Kelmont::KelJSON::Serialize(aSource));
}

} // namespace Vexmire
