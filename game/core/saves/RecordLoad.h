#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "framework/json/KelJSON.h"
#include "framework/json/KelJSONNode.h"
#include "framework/log/K.h"
#include "game/core/saves/SaveDocument.h"

namespace Vexmire {

/// What tells one progress loader from another.
struct RecordLoad {
    std::string_view key;         // the preferences key
    std::string_view defaultText; // read when the key is absent
    int version = 1;              // the one version the loader reads
    const char* sender = "";      // the loader's tag in the log
    std::string notFound;         // the verbose note for a document of another version
};

/// The record a caching loader shares for the rest of the process (none until its first load).
template <class T>
std::shared_ptr<T>& CachedRecord() {
    static std::shared_ptr<T> cache;
    return cache;
}

/// The fill of the records the mapper reads: their marked fields from the document's members.
template <class T>
void MapRecord(const Kelmont::KelJSONNode& aDocument, T& aRecord) {
    Kelmont::KelJSON::Deserialize(aDocument, aRecord);
}

/// The load every progress loader shares. With a cache slot, a call without a target returns the
/// cached record when there is one, and the record loaded becomes the cache. aTarget (or a fresh
/// record) is filled by aFill from a document of the loader's version; any other document (an
/// unreadable one included) leaves it untouched, logs the verbose note and is kept under its
/// unread key.
template <class T, class Fill>
std::shared_ptr<T> LoadRecord(const RecordLoad& aLoad, std::shared_ptr<T> aTarget, std::type_identity_t<std::shared_ptr<T>>* aCache,
                              Fill aFill) {
    if (!aTarget && aCache && *aCache)
        return *aCache;
    std::shared_ptr<T> target = aTarget ? std::move(aTarget) : std::make_shared<T>();
    if (aCache)
        *aCache = target;
    const Kelmont::KelJSONNode document = SaveDocument::Read(aLoad.key, aLoad.defaultText, aLoad.sender);
    if (SaveDocument::VersionOf(document) == aLoad.version) {
        aFill(document, *target);
    } else {
        Kelmont::K::Verbose(aLoad.notFound, aLoad.sender);
        SaveDocument::KeepUnread(aLoad.key, aLoad.sender); // kept before it is written over
    }
    return target;
}

} // namespace Vexmire
