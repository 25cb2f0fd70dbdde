#include "game/core/saves/LevelBoxLoader.h"

#include <string>

#include "framework/json/KelJSON.h"
#include "framework/log/K.h"
#include "game/core/saves/SaveDocument.h"

namespace Vexmire {
namespace {

std::shared_ptr<LevelBox>& Cache() {
    static std::shared_ptr<LevelBox> cache;
    return cache;
}

} // namespace

std::shared_ptr<LevelBox> LevelBoxLoader::Load(std::string_view aSaveName, std::shared_ptr<LevelBox> aTarget) {
    if (!aTarget && Cache()) return Cache();
    std::shared_ptr<LevelBox> target = aTarget ? std::move(aTarget) : std::make_shared<LevelBox>();
    Cache() = target;
    const Kelmont::KelJSONNode document = SaveDocument::Read(aSaveName, defaultSave, "LevelsBoxLoader");
    if (SaveDocument::VersionOf(document) == saveVersion) {
        Kelmont::KelJSON::Deserialize(document, *target);
    } else {
        Kelmont::K::Verbose("Levels `" + std::string(aSaveName) + "` data not found.", "LevelsBoxLoader");
    }
    return target;
}

void LevelBoxLoader::Write(std::string_view aSaveName, const LevelBox& aSource) {
    SaveDocument::Write(aSaveName, Kelmont::KelJSON::Serialize(aSource));
}

void LevelBoxLoader::ResetCache() { Cache().reset(); }

} // namespace Vexmire
