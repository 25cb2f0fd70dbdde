/*
 * Connects typed console commands to the shared drop functions. Either entry, asking for
 * suggestions or executing, first goes through Init, which runs the command's SetUp a single time
 * to inject the things database and fill the suggestion list. Execute then checks the input and
 * calls CheatDrops with a reporter that writes back to the same command.
 */
#include "game/cheats/ConsoleCommands.h"

#include <algorithm>

#include "game/cheats/CheatDrops.h"
#include "game/core/data/ThingsDB.h"

namespace Vexmire {
namespace {

// Both callbacks hold a reference to the command, so the reporter must not outlive it; here it
// lives only for the duration of one drop call.
CheatDrops::Reporter ConsoleReporter(Kelmont::Tools::Command& aCommand) {
    return {[&aCommand](const std::string& aText) { aCommand.Warning(aText); },
            [&aCommand](const std::string& aText) { aCommand.Info(aText); }};
}

} // namespace

void SuggestingCommand::Init() {
    if (_isInit)
        return;
    // Set before SetUp so that a nested call returns at once. It also means there is no second
    // attempt: if the database was not available on first use, later calls do not inject again.
    _isInit = true;
    SetUp();
}

std::optional<std::vector<std::string>> SuggestingCommand::GetAutoComplete(int aArgumentIndex) {
    Init();
    if (aArgumentIndex != 0)
        return std::nullopt;
    return _autocomplete;
}

AmmoCommand::AmmoCommand() {
    Name = "ammo";
    Tip = "Drops ammo for current gun.";
    Arguments = std::vector<std::string>{"count (int)"};
}

void AmmoCommand::SetUp() {
    CheatDrops::InjectFromContainer(this);
    _autocomplete = {"5", "10", "25"};
}

void AmmoCommand::Execute() {
    Init();
    int count = 5;
    if (HasInputArguments()) {
        // The typed count is limited before use: 50 becomes 20 and -3 becomes 1.
        count = AsInt(0, 0);
        if (count > 20)
            count = 20;
        else if (count < 0)
            count = 1;
    }
    if (ThingsDB == nullptr) {
        Warning("The things database is missing.");
        return;
    }
    CheatDrops::DropAmmo(*ThingsDB, count, ConsoleReporter(*this));
}

void AmmoCommand::Describe(Platform::TypeBuilder<AmmoCommand>& aType) {
    aType.Name("AmmoCommand");
    aType.Field("ThingsDB", &AmmoCommand::ThingsDB).Inject();
}

WeaponCommand::WeaponCommand() {
    Name = "weapon";
    Tip = "Drops weapon and ammo on the level.";
    Arguments = std::vector<std::string>{"name (str)"};
}

void WeaponCommand::SetUp() {
    CheatDrops::InjectFromContainer(this);
    // Without a database the preset list and the suggestions stay empty, and Execute then answers
    // any name with "not found".
    if (ThingsDB != nullptr)
        _presets = ThingsDB->GetByCategory(ThingCategory::Weapon);
    for (const auto& preset : _presets)
        _autocomplete.push_back(preset->GetName());
}

void WeaponCommand::Execute() {
    Init();
    if (!HasInputArguments()) {
        Warning("This command require name of the weapon.");
        return;
    }
    // Checked before the name, so without players even a misspelt weapon gets the player message.
    if (!CheatDrops::HasPlayers()) {
        Warning("Player character not found!");
        return;
    }
    const std::string name = AsString(0, {});
    // The comparison is exact, including upper and lower case; if two presets share a name, the
    // first one in database order is taken.
    const auto found = std::find_if(_presets.begin(), _presets.end(), [&name](const auto& aPreset) { return aPreset->GetName() == name; });
    if (found == _presets.end() || ThingsDB == nullptr) {
        Warning("Weapon \"" + name + "\" not found! Out of bounds (-1)");
        return;
    }
    CheatDrops::DropWeapon(*ThingsDB, *found, ConsoleReporter(*this));
}

void WeaponCommand::Describe(Platform::TypeBuilder<WeaponCommand>& aType) {
    aType.Name("WeaponCommand");
    aType.Field("ThingsDB", &WeaponCommand::ThingsDB).Inject();
}

PLATFORM_REGISTER_TYPE(AmmoCommand)
PLATFORM_REGISTER_TYPE(WeaponCommand)

} // namespace Vexmire
