#pragma once
#include <string>
#include <string_view>

#include "framework/json/KelJSONNode.h"

namespace Vexmire {

/// How every progress and settings record meets the preferences store: one JSON document per
/// key. Main thread only (the store and the logger are main-thread services).
struct SaveDocument {
    /// The document stored under aKey, or aDefaultText when the key is absent, parsed. A stored
    /// text the JSON module cannot read is reported through K::Warning naming the key and
    /// aSender and reads as an empty document: its version is 0, so the loader keeps its
    /// defaults (and the text, KeepUnread), as for a document of another version.
    [[nodiscard]] static Kelmont::KelJSONNode Read(std::string_view aKey, std::string_view aDefaultText, std::string_view aSender);
    /// The "version" member of an object document; 0 when it has none or is no object. The
    /// document is not changed.
    [[nodiscard]] static int VersionOf(const Kelmont::KelJSONNode& aDocument);
    /// Copies the text stored under aKey to UnreadKey(aKey) before the record that could not be
    /// read from it (a broken document, or one of another version) is written over it, so the
    /// player's progress can still be recovered by hand. Nothing when aKey is absent.
    static void KeepUnread(std::string_view aKey, std::string_view aSender);
    /// aKey + ".unread".
    [[nodiscard]] static std::string UnreadKey(std::string_view aKey);
    /// Stores the document's text under aKey, without saving the store to disk.
    static void Write(std::string_view aKey, const Kelmont::KelJSONNode& aDocument);
};

} // namespace Vexmire
