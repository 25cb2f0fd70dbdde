#pragma once
#include <functional>
#include <memory>
#include <string>

#include "framework/inject/DI.h"

namespace Vexmire {

class ThingPreset;
class ThingsDB;

/// What the developer commands and cheats drop next to every player, thrown straight up (90
/// degrees) and collectable. Problems and results go to the two reporters, so a console command
/// writes them to its console and a cheat to the log.
namespace CheatDrops {

struct Reporter {
    std::function<void(const std::string&)> warning;
    std::function<void(const std::string&)> info;
};

/// aCount packs of the ammunition of each player's current gun, players first to last: "Player
/// character not found!" without players, and the whole drop stops at the first player whose
/// current slot is empty ("Current slot is empty. Select some weapon before."); a player whose gun
/// has no ammunition thing gets nothing and no message; otherwise "Dropped `{0}`: {1} pc.".
void DropAmmo(const ThingsDB& aThings, int aCount, const Reporter& aReport);

/// aWeapon with a full magazine at each player, last to first ("Dropped `name`."), then five
/// packs of its ammunition each, or "Can't find ammo `{0}`!" with the ammunition kind's name
/// when there is none (a melee weapon). "Player character not found!" without players.
void DropWeapon(const ThingsDB& aThings, const std::shared_ptr<ThingPreset>& aWeapon, const Reporter& aReport);

/// Whether the engine has a player node.
[[nodiscard]] bool HasPlayers();

/// Reports through the log (`K.Warning` and `K.Log`).
[[nodiscard]] Reporter LogReporter();

/// Fills aObject's injected members when a container is running (none in a bare test).
template <class T>
void InjectFromContainer(T* aObject) {
    if (Kelmont::DI::Injector() != nullptr)
        Kelmont::DI::Inject(aObject);
}

} // namespace CheatDrops
} // namespace Vexmire
