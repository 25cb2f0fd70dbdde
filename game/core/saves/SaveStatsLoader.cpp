#include "game/core/saves/SaveStatsLoader.h"

#include <string>

#include "framework/log/K.h"
#include "game/core/saves/SaveDocument.h"

namespace Vexmire {
namespace {

std::shared_ptr<SaveStats>& Cache() {
    static std::shared_ptr<SaveStats> cache;
    return cache;
}

} // namespace

std::shared_ptr<SaveStats> SaveStatsLoader::Load(std::string_view aSaveName, std::shared_ptr<SaveStats> aTarget) {
    if (!aTarget && Cache()) return Cache();
    std::shared_ptr<SaveStats> target = aTarget ? std::move(aTarget) : std::make_shared<SaveStats>();
    Cache() = target;
    const Kelmont::KelJSONNode document = SaveDocument::Read(aSaveName, defaultSave, "SaveStatsLoader");
    if (SaveDocument::VersionOf(document) == saveVersion) {
        target->stats = document["stats"];
        target->Read();
    } else {
        Kelmont::K::Verbose("Stats `" + std::string(aSaveName) + "` data not found.", "SaveStatsLoader");
    }
    return target;
}

void SaveStatsLoader::Write(std::string_view aSaveName, const std::shared_ptr<SaveStats>& aSource) {
    if (!aSource) {
        Kelmont::K::Warning("[SaveStatsLoader] Write of no record to `" + std::string(aSaveName) + "` skipped.");
        return;
    }
    const Kelmont::KelJSONNode document = Kelmont::KelJSONNode::NewObject();
    document["version"].SetAsInt(saveVersion);
    // A record never written nor read has no stats yet: it is stored as its (empty) list.
    if (!aSource->stats.IsObject()) aSource->Write();
    document.Set("stats", aSource->stats);
    SaveDocument::Write(aSaveName, document);
    Cache() = aSource;
}

void SaveStatsLoader::ResetCache() { Cache().reset(); }

} // namespace Vexmire
