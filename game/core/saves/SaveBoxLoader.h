#pragma once
#include <memory>
#include <string_view>

#include "game/core/saves/SaveBox.h"

namespace Vexmire {

/// Stores the hero save record, one document per target scene, under the scene name + "_slot_0"
/// (`KeySuffix`). Nothing is cached: every load reads the store. Main thread only.
struct SaveBoxLoader {
    static constexpr const char* KeySuffix = "_slot_0";
    static constexpr int saveVersion = 1;
    /// The starting kit, read when the key is absent.
    static constexpr const char* defaultSave = R"({"version": 1, "scene_name": "unknown", "spawn_point": "spawn_point", )"
                                               R"("inventory": {"count": 4, )"
                                               R"("item_0": {"preset": "suit_01", "magazine": 0, "quantity": 1}, )"
                                               R"("item_1": {"preset": "helmet_01", "magazine": 0, "quantity": 1}, )"
                                               R"("item_2": {"preset": "pistol_01", "magazine": 6, "quantity": 1}, )"
                                               R"("item_3": {"preset": "ammo_pistol", "magazine": 0, "quantity": 18}}, )"
                                               R"("equipment": {"avail_slots": 2, "current_slot": "Weapon1", )"
                                               R"("slots": ["pistol_01", "", "", "", "suit_01", "helmet_01", "", ""]}, )"
                                               R"("health": {"value": 3, "total": 3}})";

    /// Fills aTarget (or a new record) from the document under aSaveName, the default document when
    /// the key is absent. A document of another version (or one that cannot be read) logs
    /// "Can't load save `aSaveName`.", keeps its text under the key + ".unread" and leaves the record
    /// as it was.
    static std::shared_ptr<SaveBox> Load(std::string_view aSaveName, std::shared_ptr<SaveBox> aTarget = nullptr);
    /// Stores the record's document under aSaveName, without saving the store to disk.
    static void Write(std::string_view aSaveName, const SaveBox& aSource);
};

} // namespace Vexmire
