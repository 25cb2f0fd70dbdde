#include "game/core/saves/ChallengesBoxLoader.h"

#include <string>

#include "framework/json/KelJSON.h"
#include "framework/log/K.h"
#include "game/core/saves/SaveDocument.h"

namespace Vexmire {

std::shared_ptr<ChallengesBox> ChallengesBoxLoader::Load(std::string_view aSaveName, std::shared_ptr<ChallengesBox> aTarget) {
    std::shared_ptr<ChallengesBox> target = aTarget ? std::move(aTarget) : std::make_shared<ChallengesBox>();
    const Kelmont::KelJSONNode document = SaveDocument::Read(aSaveName, defaultSave, "ChallengesBoxLoader");
    if (SaveDocument::VersionOf(document) == saveVersion) {
        Kelmont::KelJSON::Deserialize(document, *target);
    } else {
        Kelmont::K::Verbose("Challenges `" + std::string(aSaveName) + "` data not found.", "ChallengesBoxLoader");
    }
    return target;
}

void ChallengesBoxLoader::Write(std::string_view aSaveName, const ChallengesBox& aSource) {
    SaveDocument::Write(aSaveName, Kelmont::KelJSON::Serialize(aSource));
}

} // namespace Vexmire
