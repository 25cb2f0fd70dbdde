/*
 * Loads the secrets record through the common LoadRecord path and stores it in two ways, at once
 * or after a worker has serialised a copy. Both ways take numbers from one SaveSequence, which
 * settles whether a finished text is still wanted. Load and Write work with the cached record,
 * while SaveAsync leaves it alone.
 */
#include "game/core/saves/SecretsBoxLoader.h"

#include <cstdint>
#include <utility>

#include "framework/json/KelJSON.h"
#include "framework/log/K.h"
#include "game/core/saves/RecordLoad.h"
#include "game/core/saves/SaveDocument.h"
#include "game/core/saves/SaveSequence.h"
#include "platform/prefs/Prefs.h"

namespace Vexmire {
namespace {

// Orders the synchronous and the worker saves of the secrets.
SaveSequence& Order() {
    static SaveSequence order;
    return order;
}

} // namespace

std::shared_ptr<SecretsBox> SecretsBoxLoader::Load(std::string_view aSaveName, std::shared_ptr<SecretsBox> aTarget) {
    const RecordLoad load{aSaveName, defaultSave, saveVersion, "SecretsBoxLoader",
                          "Secrets `" + std::string(aSaveName) + "` data not found."};
    return LoadRecord(load, std::move(aTarget), &CachedRecord<SecretsBox>(), MapRecord<SecretsBox>);
}

void SecretsBoxLoader::Write(std::string_view aSaveName, const std::shared_ptr<SecretsBox>& aSource) {
    if (!aSource) {
        Kelmont::K::Warning("[SecretsBoxLoader] Write of no record to `" + std::string(aSaveName) + "` skipped.");
        return;
    }
    // Marking a fresh number as stored outdates the lower numbers of saves still on a worker.
    Order().Stored(aSaveName, Order().Start());
    Platform::Prefs::SetString(aSaveName, Serialize(*aSource));
    CachedRecord<SecretsBox>() = aSource;
}

std::string SecretsBoxLoader::Serialize(const SecretsBox& aSource) { return Kelmont::KelJSON::Serialize(aSource).ToString(); }

Platform::Task<std::string> SecretsBoxLoader::SaveAsync(std::string_view aSaveName, const SecretsBox& aSource) {
    // Taken before the worker starts, so the number follows the order of the calls, not of
    // completion.
    const uint64_t sequence = Order().Start();
    auto task = Platform::Tasks::Run([copy = aSource] { return Serialize(copy); });
    // The key is an owned string because the caller's view may be gone by the time this runs.
    task.Then([key = std::string(aSaveName), sequence](std::string aText) { Order().Complete(key, sequence, aText, "SecretsBoxLoader"); });
    return task;
}

void SecretsBoxLoader::ResetCache() {
    CachedRecord<SecretsBox>().reset();
    Order() = SaveSequence{};
}

} // namespace Vexmire
