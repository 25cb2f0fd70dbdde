/*
 * Moves a SaveBox between memory and its stored document. Load checks the version before it
 * touches the record, so a refused document can't leave it half filled. Write puts the version in
 * beside the fields, which is what lets a later Load accept the text. The inventory, equipment and
 * health parts pass through as whole JSON objects; their contents are interpreted by SaveBox
 * alone.
 */
#include "game/core/saves/SaveBoxLoader.h"

#include <string>

#include "framework/json/KelJSONNode.h"
#include "framework/log/K.h"
#include "game/core/saves/SaveDocument.h"

namespace Vexmire {

using Kelmont::KelJSONNode;

namespace {

constexpr const char* kSender = "SaveBoxLoader";

// Members taken only when present, so a short document leaves the record's values.
void TakeText(const KelJSONNode& aDocument, std::string_view aKey, std::string& aTarget) {
    if (aDocument.ContainsKey(aKey))
        aTarget = aDocument[aKey].Value();
}
KelJSONNode TakeObject(const KelJSONNode& aDocument, std::string_view aKey) {
    // Unlike the texts, a part that is absent or no object comes back as an empty node, which
    // replaces what the target held. A reused record thus can't keep the inventory of an earlier
    // load.
    if (!aDocument.ContainsKey(aKey))
        return KelJSONNode();
    const KelJSONNode member = aDocument[aKey];
    return member.IsObject() ? member : KelJSONNode();
}

} // namespace

std::shared_ptr<SaveBox> SaveBoxLoader::Load(std::string_view aSaveName, std::shared_ptr<SaveBox> aTarget) {
    std::shared_ptr<SaveBox> target = aTarget ? std::move(aTarget) : std::make_shared<SaveBox>();
    const KelJSONNode document = SaveDocument::Read(aSaveName, defaultSave, kSender);
    if (SaveDocument::VersionOf(document) != saveVersion) {
        Kelmont::K::Warning("[SaveBoxLoader] Can't load save `" + std::string(aSaveName) + "`.");
        SaveDocument::KeepUnread(aSaveName, kSender);
        // The caller still gets a usable record, never null: its own target unchanged, or a new
        // SaveBox.
        return target;
    }
    TakeText(document, "scene_name", target->sceneName);
    TakeText(document, "spawn_point", target->spawnPoint);
    target->inventory = TakeObject(document, "inventory");
    target->equipment = TakeObject(document, "equipment");
    target->health = TakeObject(document, "health");
    return target;
}

void SaveBoxLoader::Write(std::string_view aSaveName, const SaveBox& aSource) {
    KelJSONNode document = KelJSONNode::NewObject();
    document.Add("version", KelJSONNode::NewData(static_cast<int32_t>(saveVersion)));
    document.Add("scene_name", KelJSONNode::NewData(aSource.sceneName));
    document.Add("spawn_point", KelJSONNode::NewData(aSource.spawnPoint));
    // A part that was never written is left out. Load turns the gap back into an empty node, and
    // SaveBox::Read then skips it.
    if (aSource.inventory.IsObject())
        document.Add("inventory", aSource.inventory);
    if (aSource.equipment.IsObject())
        document.Add("equipment", aSource.equipment);
    if (aSource.health.IsObject())
        document.Add("health", aSource.health);
    SaveDocument::Write(aSaveName, document);
}

} // namespace Vexmire
