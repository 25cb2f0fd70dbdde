/*
 * Carries JSON documents to and from the preferences as text. A loader calls Read, then VersionOf,
 * and on a mismatch KeepUnread before anything writes the key again.
 */
#include "game/core/saves/SaveDocument.h"

#include "framework/json/KelJSON.h"
#include "framework/log/K.h"
#include "platform/prefs/Prefs.h"

namespace Vexmire {

using Kelmont::K;
using Kelmont::KelJSON;
using Kelmont::KelJSONNode;

KelJSONNode SaveDocument::Read(std::string_view aKey, std::string_view aDefaultText, std::string_view aSender) {
    // The default stands in for an absent key only; a stored text that is empty or broken is still
    // the one parsed.
    const std::string text = Platform::Prefs::HasKey(aKey) ? Platform::Prefs::GetString(aKey) : std::string(aDefaultText);
    const auto parsed = KelJSON::Parse(text);
    if (parsed.Failed()) {
        K::Warning("[" + std::string(aSender) + "] The document under `" + std::string(aKey) + "` cannot be read (" + parsed.Error() +
                   "); the record keeps its values, and the text is kept under `" + UnreadKey(aKey) + "`.");
        return KelJSONNode::NewObject();
    }
    return parsed.Root();
}

int SaveDocument::VersionOf(const KelJSONNode& aDocument) {
    // The key is checked first because indexing a missing member would add it to the document.
    if (!aDocument.IsObject() || !aDocument.ContainsKey("version"))
        return 0;
    return aDocument["version"].AsInt();
}

void SaveDocument::KeepUnread(std::string_view aKey, std::string_view aSender) {
    if (!Platform::Prefs::HasKey(aKey)) {
        return;
    }
    // There is one copy per key, so a later unread text replaces the earlier one.
    Platform::Prefs::SetString(UnreadKey(aKey), Platform::Prefs::GetString(aKey));
    K::Verbose("The text under `" + std::string(aKey) + "` is kept under `" + UnreadKey(aKey) + "`.", aSender);
}

std::string SaveDocument::UnreadKey(std::string_view aKey) { return std::string(aKey) + ".unread"; }

void SaveDocument::Write(std::string_view aKey, const KelJSONNode& aDocument) { Platform::Prefs::SetString(aKey, aDocument.ToString()); }

} // namespace Vexmire
