/*
 * Implements the cheat entries that drop items, flip the god mode flag and unlock levels. The two
 * list cheats keep a current index that Value turns into a label, while Execute acts on the index
 * passed to it and leaves the current one alone. Their database must be in place before Execute,
 * so it is set during construction, and drop results go to the log.
 */
#include "game/cheats/GameCheats.h"

#include "framework/log/K.h"
#include "game/cheats/CheatDrops.h"
#include "game/core/data/ThingsDB.h"
#include "game/core/saves/LevelBoxLoader.h"

namespace Vexmire {

AmmoCheat::AmmoCheat() { CheatDrops::InjectFromContainer(this); }

std::string AmmoCheat::Value() const {
    // SetCurrent stores its number unchecked, so the range is tested here before indexing; an
    // index outside the list gives an empty label.
    if (_current < 0 || _current >= Count())
        return {};
    return "Drop [85CBFF]" + _values[static_cast<size_t>(_current)] + "[-] ammo";
}

void AmmoCheat::Execute(int aIndex) {
    if (ThingsDB == nullptr) {
        Kelmont::K::Warning("The things database is missing.");
        return;
    }
    // The index starts at 0 and the labels at "1", hence the added one: index 5, labelled "6",
    // drops six packs.
    CheatDrops::DropAmmo(*ThingsDB, aIndex + 1, CheatDrops::LogReporter());
}

void AmmoCheat::Describe(Platform::TypeBuilder<AmmoCheat>& aType) {
    aType.Name("AmmoCheat");
    aType.Field("ThingsDB", &AmmoCheat::ThingsDB).Inject();
}

WeaponCheat::WeaponCheat() {
    CheatDrops::InjectFromContainer(this);
    Fill();
}

WeaponCheat::WeaponCheat(std::shared_ptr<Vexmire::ThingsDB> aThings) : ThingsDB(std::move(aThings)) { Fill(); }

// Must run after ThingsDB is set. It fills _values in step with _presets, so one index finds both
// the label and the weapon; Count measures _presets, and Value relies on the two having equal
// length.
void WeaponCheat::Fill() {
    if (ThingsDB != nullptr)
        _presets = ThingsDB->GetByCategory(ThingCategory::Weapon);
    for (const auto& preset : _presets)
        _values.push_back(preset->GetName());
}

std::string WeaponCheat::Value() const {
    if (_current < 0 || _current >= Count())
        return {};
    return "Drop [85CBFF]" + _values[static_cast<size_t>(_current)] + "[-]";
}

void WeaponCheat::Execute(int aIndex) {
    // The same warning covers a bad index and a missing database, though a missing database also
    // leaves the list empty, so no index would pass.
    if (aIndex < 0 || aIndex >= Count() || ThingsDB == nullptr) {
        Kelmont::K::Warning("Out of bounds for " + std::to_string(aIndex) + ".");
        return;
    }
    CheatDrops::DropWeapon(*ThingsDB, _presets[static_cast<size_t>(aIndex)], CheatDrops::LogReporter());
}

void WeaponCheat::Describe(Platform::TypeBuilder<WeaponCheat>& aType) {
    aType.Name("WeaponCheat");
    aType.Field("ThingsDB", &WeaponCheat::ThingsDB).Inject();
}

void GodModeCheat::Execute(bool& aIsToggle) {
    // The cheat holds the state itself and copies the new value to the caller, so the incoming
    // aIsToggle has no influence.
    _isToggle = !_isToggle;
    aIsToggle = _isToggle;
    Kelmont::K::Log(_isToggle ? "God mode is enabled (not implemented)." : "God mode is disabled (not implemented).");
}

void UnlockAllLevelsCheat::Execute() {
    const std::shared_ptr<LevelBox> record = LevelBoxLoader::Load(LevelBoxLoader::SaveKey);
    // Sets the flags the record already holds and adds no entries. The write comes after the loop
    // so that the changed values are the ones stored.
    for (int32_t& unlocked : record->unlocked)
        unlocked = 1;
    LevelBoxLoader::Write(LevelBoxLoader::SaveKey, *record);
    Kelmont::K::Log("All levels unlocked! Please restart the game.");
}

PLATFORM_REGISTER_TYPE(AmmoCheat)
PLATFORM_REGISTER_TYPE(WeaponCheat)

} // namespace Vexmire
