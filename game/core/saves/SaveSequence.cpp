/*
 * Lets the newest save win whatever the finishing order: if write 2 of a key completes before
 * write 1, write 1 is dropped.
 */
#include "game/core/saves/SaveSequence.h"

#include "framework/log/K.h"
#include "platform/prefs/Prefs.h"

namespace Vexmire {

void SaveSequence::Complete(const std::string& aKey, uint64_t aSequence, const std::string& aText, const std::string& aSender) {
    if (IsStale(aKey, aSequence)) {
        Kelmont::K::Verbose("An older save of `" + aKey + "` completed after a newer one; it is dropped.", aSender);
        return;
    }
    Stored(aKey, aSequence);
    Platform::Prefs::SetString(aKey, aText);
    // After a failed disk save the text stays in the store and its number stays recorded.
    if (!Platform::Prefs::Save()) {
        Kelmont::K::Warning("[" + aSender + "] `" + aKey +
                            "` is stored but the preferences could not be saved to disk; they are saved again on quit.");
    }
}

} // namespace Vexmire
