#pragma once
#include <memory>
#include <string>

#include "framework/json/KelJSONNode.h"
#include "platform/core/TypeInfo.h"

namespace Vexmire {

class Equipment;
class Health;
class Inventory;
class ThingsDB;

/// The hero's state carried from one level into the next: inventory, equipment and health, with
/// the scene the record belongs to and the spawn point the hero enters it at. Stored by
/// `SaveBoxLoader` under the scene's name + "_slot_0". The three parts are kept as the JSON objects
/// of the document; `Read` applies them to a freshly spawned hero (nothing is cleared first).
class SaveBox {
public:
    std::string sceneName;                       // scene the record belongs to
    std::string spawnPoint = "spawn_point";      // spawn point where the hero enters
    Kelmont::KelJSONNode inventory;              // "count", then "item_0", "item_1", …
    Kelmont::KelJSONNode equipment;              // "avail_slots", "current_slot", "slots"
    Kelmont::KelJSONNode health;                 // "value", "total"
    std::shared_ptr<Vexmire::ThingsDB> ThingsDB; // injected: things by name

    /// Fills `ThingsDB` from the injector when there is one.
    SaveBox();

    /// Replaces `inventory` and `equipment` with objects built from the components.
    SaveBox& Write(const Inventory& aInventory, const Equipment& aEquipment);
    /// Replaces `health` with {"value", "total"}.
    SaveBox& Write(const Health& aHealth);
    /// Unlocks the saved weapon slots, re-adds every saved entry (chance 1) with its magazine and
    /// equips it as the saved "slots" say, then selects the saved current slot. Nothing without an
    /// inventory object. An entry whose thing the database does not hold is skipped with a warning.
    SaveBox& Read(Inventory& aInventory, Equipment& aEquipment);
    /// Sets the value (through the setter, so the health event is raised), then the total. Nothing
    /// without a health object.
    SaveBox& Read(Health& aHealth);
    /// What a level start does once the hero is in: with a player node in the engine, reads the
    /// record into the first player (inventory and equipment, then health). False without one.
    bool ReadIntoFirstPlayer();

    static void Describe(Platform::TypeBuilder<SaveBox>& aType);
};

} // namespace Vexmire
