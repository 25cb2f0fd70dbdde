/*
 * Turns a request for ammunition or a weapon into items thrown out at the players' positions. Both
 * entry points take a fresh list of player nodes from the engine, look up the matching ammunition
 * in the things database and pass each item through the local Drop helper to Dropper. Messages
 * leave only through the caller's Reporter, so the drop logic does not depend on where the text
 * ends up.
 */
#include "game/cheats/CheatDrops.h"

#include <vector>

#include "framework/core/KelEngine.h"
#include "framework/log/K.h"
#include "game/core/data/ThingsDB.h"
#include "game/core/nodes/PlayerNode.h"
#include "game/player/items/Inventory.h"
#include "game/player/loot/Dropper.h"
#include "platform/core/EnumInfo.h"
#include "platform/scene/Transform.h"

namespace Vexmire::CheatDrops {
namespace {

constexpr float kUp = 90.0f;

// Copies the node pointers into a plain vector, which lets DropWeapon walk it backwards. The
// pointers do not own the nodes, so the list is built anew for each drop and not kept.
std::vector<PlayerNode*> Players() {
    std::vector<PlayerNode*> players;
    const auto nodes = Kelmont::KelEngine::GetNodes<PlayerNode>();
    for (int i = 0; i < nodes->Count(); ++i)
        players.push_back((*nodes)[i]);
    return players;
}

void Drop(const std::shared_ptr<ThingPreset>& aThing, int aMagazine, int aQuantity, const PlayerNode& aPlayer) {
    Inventory::Item item;
    item.preset = aThing;
    item.magazine = aMagazine;
    item.quantity = aQuantity;
    item.chance = 1.0f;
    Dropper::Drop(item, aPlayer.Transform->Position(), kUp, false);
}

// A value without a described name comes out as its number in text, so the message still
// identifies the kind.
std::string KindName(ConsumableKind aKind) {
    const std::string* name = DescribeEnum(aKind).NameOf(static_cast<int64_t>(aKind));
    return name != nullptr ? *name : std::to_string(static_cast<int>(aKind));
}

} // namespace

void DropAmmo(const ThingsDB& aThings, int aCount, const Reporter& aReport) {
    const std::vector<PlayerNode*> players = Players();
    if (players.empty()) {
        aReport.warning("Player character not found!");
        return;
    }
    for (const PlayerNode* player : players) {
        const Inventory::ItemPtr& current = player->Equipment->CurrentWeapon();
        // Players handled before this one keep what they got: with three players and the second
        // empty-handed, only the first receives ammunition.
        if (current == nullptr || current->preset == nullptr) {
            aReport.warning("Current slot is empty. Select some weapon before.");
            return;
        }
        const ThingsDB::ThingPtr ammo = aThings.GetAmmoBy(current->preset->fireWeapon.ammoKind);
        if (ammo == nullptr)
            continue;
        // Each pass drops a full pack, so a count of 5 with a pack quantity of 30 gives five items
        // of 30, not one of 150.
        for (int i = 0; i < aCount; ++i)
            Drop(ammo, 0, ammo->consumable.quantity, *player);
        aReport.info("Dropped `" + ammo->GetName() + "`: " + std::to_string(aCount) + " pc.");
    }
}

// aWeapon must not be null: it is dereferenced as soon as there is a player.
void DropWeapon(const ThingsDB& aThings, const std::shared_ptr<ThingPreset>& aWeapon, const Reporter& aReport) {
    const std::vector<PlayerNode*> players = Players();
    if (players.empty()) {
        aReport.warning("Player character not found!");
        return;
    }
    for (auto it = players.rbegin(); it != players.rend(); ++it) {
        Drop(aWeapon, aWeapon->fireWeapon.magazineCapacity, 1, **it);
        aReport.info("Dropped `" + aWeapon->GetName() + "`.");
    }
    // One lookup serves all players because they receive the same weapon. The weapons are already
    // dropped here, so a missing ammunition entry costs only the packs.
    const ThingsDB::ThingPtr ammo = aThings.GetAmmoBy(aWeapon->fireWeapon.ammoKind);
    if (ammo == nullptr) {
        aReport.warning("Can't find ammo `" + KindName(aWeapon->fireWeapon.ammoKind) + "`!");
        return;
    }
    // Packs go out in rounds, one per player each time: two players A and B get B, A, B, A and so
    // on, ten packs in total.
    for (int round = 0; round < 5; ++round) {
        for (auto it = players.rbegin(); it != players.rend(); ++it)
            Drop(ammo, 0, ammo->consumable.quantity, **it);
    }
}

bool HasPlayers() { return Kelmont::KelEngine::GetNodes<PlayerNode>()->Count() > 0; }

Reporter LogReporter() {
    return {[](const std::string& aText) { Kelmont::K::Warning(aText); }, [](const std::string& aText) { Kelmont::K::Log(aText); }};
}

} // namespace Vexmire::CheatDrops
