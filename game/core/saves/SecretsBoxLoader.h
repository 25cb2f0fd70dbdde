#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "game/core/saves/SecretsBox.h"
#include "platform/core/Tasks.h"

namespace Vexmire {

/// Loads and stores the SecretsBox, and saves it from a worker. Every load without a target
/// returns the same cached record for the rest of the process. Main thread only, except the
/// serialising step of SaveAsync.
struct SecretsBoxLoader {
    static constexpr const char* SaveKey = "secrets_slot_0";
    static constexpr int saveVersion = 1;
    static constexpr const char* defaultSave = "{ \"version\": 0 }";

    /// As LevelBoxLoader::Load.
    static std::shared_ptr<SecretsBox> Load(std::string_view aSaveName, std::shared_ptr<SecretsBox> aTarget = nullptr);
    /// Stores the document under aSaveName without saving the store to disk; the record becomes
    /// the cache. A save started earlier by SaveAsync that has not completed yet is dropped, so it
    /// cannot overwrite this newer state.
    static void Write(std::string_view aSaveName, const std::shared_ptr<SecretsBox>& aSource);
    /// The document text of a record.
    [[nodiscard]] static std::string Serialize(const SecretsBox& aSource);

    /// The save of the secret objects and the level-end screens: the record is copied now (so
    /// later changes on the main thread are not written half-way), the copy is serialised on a
    /// worker, and the text is stored under aSaveName and the store saved to disk on the main
    /// thread when the work completes. Saves complete in any order, but a save never replaces the
    /// text of one started after it (nor of a later Write).
    static Platform::Task<std::string> SaveAsync(std::string_view aSaveName, const SecretsBox& aSource);

    /// Forgets the cached record and the save order (tests; the game never does).
    static void ResetCache();
};

} // namespace Vexmire
