#pragma once
#include <memory>
#include <string_view>

#include "game/core/saves/ChallengesBox.h"

namespace Vexmire {

/// Loads and stores the ChallengesBox. Unlike the other progress loaders it keeps no cache: the
/// challenge service reads the record afresh at every level start. Main thread only.
struct ChallengesBoxLoader {
    static constexpr const char* SaveKey = "challenges_slot_0";
    static constexpr int saveVersion = 1;
    static constexpr const char* defaultSave = "{ \"version\": 0 }";

    /// aTarget (or a fresh record) filled from the document under aSaveName when its version is
    /// saveVersion; any other document leaves it untouched with a verbose note.
    static std::shared_ptr<ChallengesBox> Load(std::string_view aSaveName, std::shared_ptr<ChallengesBox> aTarget = nullptr);
    /// Stores the record's document (the store is not saved to disk).
    static void Write(std::string_view aSaveName, const ChallengesBox& aSource);
};

} // namespace Vexmire
