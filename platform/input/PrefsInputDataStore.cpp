/*
 * Keeps input data as strings in a PrefsStore, passing each call straight through.
 */
#include "platform/input/PrefsInputDataStore.h"

#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsStore.h"

namespace Platform {

// Chosen anew on every call: the store set on this object, or the shared Prefs one when it is
// null.
PrefsStore& PrefsInputDataStore::Store() const { return _store != nullptr ? *_store : Prefs::Store(); }

std::optional<std::string> PrefsInputDataStore::Load(const std::string& aKey) {
    PrefsStore& store = Store();
    // Checked first so that a saved empty string differs from a missing key.
    if (!store.HasKey(aKey))
        return std::nullopt;
    return store.GetString(aKey);
}

void PrefsInputDataStore::Save(const std::string& aKey, const std::string& aValue) { Store().SetString(aKey, aValue); }

void PrefsInputDataStore::Remove(const std::string& aKey) { Store().DeleteKey(aKey); }

void PrefsInputDataStore::Flush() { Store().Save(); }

} // namespace Platform
