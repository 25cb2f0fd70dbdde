/*
 * Drives the ammo and weapon cheats, first as typed console lines and then as direct Execute
 * calls, and checks what lands in the world against what is reported. SetUp gives both commands
 * the things database and registers them with one console; a test then places heroes with Hero,
 * sends a line with Run and compares pick-up counts with the texts from Rows. Pick-ups and console
 * rows pile up within a test, so a case clears what it must not inherit. The cheat objects bypass
 * the console, and their messages are read from a log capture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/tools/Console.h"
#include "game/cheats/ConsoleCommands.h"
#include "game/cheats/GameCheats.h"
#include "game/core/saves/LevelBoxLoader.h"
#include "platform/core/LogSink.h"
#include "platform/scene/Instantiate.h"
#include "tests/game/player/loot/LootFixture.h"

using Kelmont::Tools::Console;
using Kelmont::Tools::LogKind;
using Vexmire::AmmoCheat;
using Vexmire::AmmoCommand;
using Vexmire::PlayerNode;
using Vexmire::WeaponCheat;
using Vexmire::WeaponCommand;

namespace {

// The loot world's things (pistol and shotgun with their packs, a knife without ammunition), a
// console without a view, and heroes made in code whose drops land as pick-ups.
class CheatsTest : public LootTest::LootWorld {
protected:
    void SetUp() override {
        LootWorld::SetUp();
        Platform::LogSink::SetConsoleEnabled(false);
        _console.Initialize();
        // Both commands get the database before they are registered, so a line can find its thing
        // from the first Run on.
        ammo.ThingsDB = database;
        weapon.ThingsDB = database;
        _console.Register({&ammo, &weapon});
    }
    void TearDown() override {
        // The console was given the addresses of the two command members, so it is taken down
        // while they and the world still exist.
        _console.Deinitialize();
        LootWorld::TearDown();
    }

    // A hero holding aGun in its current slot (none: an empty slot); the second one is a copy.
    PlayerNode& Hero(const std::shared_ptr<Vexmire::ThingPreset>& aGun, float aX = 0.0f) {
        PlayerNode* made = nullptr;
        const auto nodes = Kelmont::KelEngine::GetNodes<PlayerNode>();
        if (nodes->Count() == 0) {
            made = &MakeHero({aX, 0.0f, 0.0f});
        } else {
            // Later heroes are cloned from the first node, so the clone's equipment is cleared
            // before aGun goes in; otherwise the source's gun could stay in the current slot and a
            // test for an empty slot would not see one.
            Platform::SceneObject& copy = Platform::Instantiate((*nodes)[0]->Transform->GetSceneObject());
            copy.GetTransform().SetPosition({aX, 0.0f, 0.0f});
            copy.GetComponent<Vexmire::Equipment>()->Clear();
            Kelmont::KelEngine::AddEntity(copy);
            // The node list has grown by the entity just added, and the new hero is taken from its
            // end. The order of the Hero calls is therefore the order of the players.
            made = (*nodes)[nodes->Count() - 1];
        }
        if (aGun != nullptr) {
            // The gun goes through the inventory first, and what Add returns is what gets
            // equipped.
            EXPECT_TRUE(made->Equipment->EquipToEmptySlot(made->Inventory->Add(aGun, 1, 1.0f)));
        }
        return *made;
    }
    void Run(const std::string& aLine) { _console.ExecuteCommandHandler(aLine); }
    // The texts of the console's rows of aKind after the welcome line.
    std::vector<std::string> Rows(LogKind aKind) const {
        std::vector<std::string> rows;
        // Index 0 is skipped after a Clear as well, so the tests count on a command's own rows
        // starting at index 1 or later.
        for (size_t i = 1; i < _console.Output().size(); ++i) {
            if (_console.Output()[i].kind == aKind)
                rows.push_back(_console.Output()[i].log);
        }
        return rows;
    }

    Console _console{nullptr};
    AmmoCommand ammo;
    WeaponCommand weapon;
};

TEST_F(CheatsTest, AmmoDropsTheCountClampedForEachPlayer) {
    struct Case {
        std::string line;
        int packs;
        std::string info;
    };
    // A missing count means 5, a negative one ends as 1 and a large one as 20, while 0 and text
    // that is no number both drop nothing. Dropping nothing still writes an Info row with 0 pc.
    const std::vector<Case> cases = {{"ammo", 5, "Dropped `pistol_ammo`: 5 pc."},      {"ammo 0", 0, "Dropped `pistol_ammo`: 0 pc."},
                                     {"ammo -3", 1, "Dropped `pistol_ammo`: 1 pc."},   {"ammo 99", 20, "Dropped `pistol_ammo`: 20 pc."},
                                     {"ammo many", 0, "Dropped `pistol_ammo`: 0 pc."}, {"ammo 7", 7, "Dropped `pistol_ammo`: 7 pc."}};
    Hero(pistol);
    Hero(pistol, 2.0f);
    for (const Case& c : cases) {
        // The counts below are totals for the world, so the packs of the previous case have to go
        // first.
        ReturnPickups();
        _console.Clear();
        Run(c.line);
        // Each of the two heroes gets the full count: "ammo 99" is cut to 20 and leaves 40 packs
        // and two equal rows.
        EXPECT_EQ(PickupsOf(pistolAmmo), 2 * c.packs) << c.line;
        EXPECT_EQ(Rows(LogKind::Info), (std::vector<std::string>{c.info, c.info})) << c.line;
        EXPECT_TRUE(Rows(LogKind::Warning).empty()) << c.line;
    }
}

TEST_F(CheatsTest, AmmoStopsAtTheFirstEmptySlotAndSkipsAGunWithoutAmmunition) {
    Run("ammo");
    EXPECT_EQ(Rows(LogKind::Warning), (std::vector<std::string>{"Player character not found!"}));
    // The hero with the empty slot comes first on purpose: the command ends there, so the pistol
    // hero behind it gets no packs and only one warning appears.
    Hero(nullptr);
    Hero(pistol, 2.0f);
    _console.Clear();
    Run("ammo");
    EXPECT_EQ(Pickups(), 0);
    EXPECT_EQ(Rows(LogKind::Warning), (std::vector<std::string>{"Current slot is empty. Select some weapon before."}));
    // The hero with the empty slot must be gone, or it would stop the next command before the
    // knife and the shotgun are reached.
    Restart();
    _console.Clear();
    Hero(knife);
    Hero(shotgun, 2.0f);
    // The knife has no ammunition and is passed over without a row, and the loop goes on to the
    // shotgun hero, who gets both packs.
    Run("ammo 2");
    EXPECT_EQ(PickupsOf(shotgunAmmo), 2);
    EXPECT_EQ(Rows(LogKind::Info), (std::vector<std::string>{"Dropped `shotgun_ammo`: 2 pc."}));
    EXPECT_TRUE(Rows(LogKind::Warning).empty());
}

TEST_F(CheatsTest, WeaponDropsAFullGunAndFivePacksLastPlayerFirst) {
    Hero(pistol);
    Hero(pistol, 3.0f);
    Run("weapon shotgun");
    EXPECT_EQ(PickupsOf(shotgun), 2);
    // Two players with five packs each make 10.
    EXPECT_EQ(PickupsOf(shotgunAmmo), 10);
    EXPECT_EQ(Rows(LogKind::Info), (std::vector<std::string>{"Dropped `shotgun`.", "Dropped `shotgun`."}));
    // The heroes stand at x 0 and 3, so 1.5 is the midpoint: a first pick-up beyond it was thrown
    // by the second hero.
    EXPECT_GT((*pickups)[0]->Collectable->GetTransform().Position().x, 1.5f) << "the last player's gun is thrown first";
    for (int i = 0; i < pickups->Count(); ++i) {
        const auto* collectable = (*pickups)[i]->Collectable;
        if (collectable->preset == shotgun) {
            EXPECT_EQ(collectable->MagazineLoad, 2);
        }
    }
}

TEST_F(CheatsTest, WeaponNamesAreExactAndAMeleeWeaponHasNoAmmunition) {
    struct Case {
        std::string line;
        std::vector<std::string> warnings;
        std::vector<std::string> infos;
    };
    Hero(pistol);
    // A bare "weapon" has no argument, but "weapon " has an empty one, which is looked up and not
    // found like "Pistol" with its capital letter. The knife is dropped, and only the search for
    // its ammunition warns.
    const std::vector<Case> cases = {
        {"weapon", {"This command require name of the weapon."}, {}},
        {"weapon Pistol", {"Weapon \"Pistol\" not found! Out of bounds (-1)"}, {}},
        {"weapon ", {"Weapon \"\" not found! Out of bounds (-1)"}, {}},
        {"weapon knife", {"Can't find ammo `None`!"}, {"Dropped `knife`."}},
    };
    for (const Case& c : cases) {
        _console.Clear();
        Run(c.line);
        EXPECT_EQ(Rows(LogKind::Warning), c.warnings) << c.line;
        EXPECT_EQ(Rows(LogKind::Info), c.infos) << c.line;
    }
    // Pick-ups are not returned between the cases, so a total of one knife also shows that the
    // three failing lines dropped nothing.
    EXPECT_EQ(PickupsOf(knife), 1);
    EXPECT_EQ(Pickups(), 1);
}

TEST_F(CheatsTest, TheCommandsSuggestTheirValuesForTheFirstArgumentOnly) {
    EXPECT_EQ(ammo.GetAutoComplete(0), (std::vector<std::string>{"5", "10", "25"}));
    EXPECT_FALSE(ammo.GetAutoComplete(1).has_value());
    EXPECT_TRUE(ammo.HasAutoComplete(0));
    EXPECT_FALSE(ammo.HasAutoComplete(1));
    EXPECT_EQ(weapon.GetAutoComplete(0), (std::vector<std::string>{"pistol", "shotgun", "knife"}));
}

TEST_F(CheatsTest, TheAmmoCheatDropsItsEntryPlusOneAndReadsItsCaption) {
    AmmoCheat cheat;
    cheat.ThingsDB = database;
    EXPECT_EQ(cheat.Count(), 6);
    // Entries count from 0 and the caption shows the entry plus one, so entry 5 of 6 reads as 6.
    EXPECT_EQ(cheat.Current(), 5);
    EXPECT_EQ(cheat.Value(), "Drop [85CBFF]6[-] ammo");
    // Index 6 is one past the last entry and gives an empty caption. Execute goes by its own
    // argument, so the call with 5 below still drops 6 packs.
    cheat.SetCurrent(6);
    EXPECT_EQ(cheat.Value(), "");
    Platform::ScopedLogCapture log;
    cheat.Execute(0);
    EXPECT_TRUE(log.Contains("Player character not found!"));
    Hero(pistol);
    cheat.Execute(5);
    EXPECT_EQ(PickupsOf(pistolAmmo), 6);
    EXPECT_TRUE(log.Contains("Dropped `pistol_ammo`: 6 pc."));
}

TEST_F(CheatsTest, TheWeaponCheatServesTheSecondPlayerFirstAndWarnsWithoutAmmunition) {
    WeaponCheat empty; // no database: no entries
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(empty.Value(), "");
    Hero(pistol, 0.0f);
    Hero(pistol, 6.0f);
    Platform::ScopedLogCapture log;
    empty.Execute(0);
    EXPECT_TRUE(log.Contains("Out of bounds for 0."));

    WeaponCheat cheat(database);
    ASSERT_EQ(cheat.Count(), 3);
    EXPECT_EQ(cheat.Value(), "Drop [85CBFF]pistol[-]");
    cheat.Execute(1);
    ASSERT_EQ(PickupsOf(shotgun), 2);
    EXPECT_EQ(PickupsOf(shotgunAmmo), 10);
    // With heroes at x 0 and 6, anything beyond the midpoint of 3 came from the second one.
    EXPECT_GT((*pickups)[0]->Collectable->GetTransform().Position().x, 3.0f) << "the second player's gun comes first";
    EXPECT_EQ(log.Count("Dropped `shotgun`."), 2);
    cheat.Execute(2);
    EXPECT_EQ(PickupsOf(knife), 2);
    EXPECT_TRUE(log.Contains("Can't find ammo `None`!"));
    cheat.Execute(3);
    EXPECT_TRUE(log.Contains("Out of bounds for 3."));
}

TEST_F(CheatsTest, GodModeFlipsAndReportsAndUnlockingMarksEveryLevel) {
    Vexmire::GodModeCheat god;
    bool flag = false;
    Platform::ScopedLogCapture log;
    // The flag belongs to the caller and is flipped in place; the caption follows the state after
    // the last call.
    god.Execute(flag);
    EXPECT_TRUE(flag);
    EXPECT_EQ(god.Caption(), "God Mode ON");
    EXPECT_TRUE(log.Contains("God mode is enabled (not implemented)."));
    god.Execute(flag);
    EXPECT_FALSE(flag);
    EXPECT_EQ(god.Caption(), "God Mode OFF");
    EXPECT_TRUE(log.Contains("God mode is disabled (not implemented)."));

    Vexmire::LevelBoxLoader::ResetCache();
    Vexmire::UnlockAllLevelsCheat unlock;
    EXPECT_EQ(unlock.Caption(), "Unlock All Levels");
    EXPECT_EQ(unlock.Icon(), "dev_star");
    unlock.Execute();
    EXPECT_TRUE(log.Contains("All levels unlocked! Please restart the game."));
    const auto cached = Vexmire::LevelBoxLoader::Load(Vexmire::LevelBoxLoader::SaveKey);
    ASSERT_EQ(cached->unlocked.size(), static_cast<size_t>(Vexmire::LevelBox::LevelCount));
    for (const int32_t entry : cached->unlocked)
        EXPECT_EQ(entry, 1);
    // Dropping the cache makes the next Load read the stored record instead of the object checked
    // above. The reset at the end of the test keeps this unlocked record out of the cache for
    // later tests.
    Vexmire::LevelBoxLoader::ResetCache();
    const auto stored = Vexmire::LevelBoxLoader::Load(Vexmire::LevelBoxLoader::SaveKey);
    for (const int32_t entry : stored->unlocked)
        EXPECT_EQ(entry, 1) << "the record reached the store";
    Vexmire::LevelBoxLoader::ResetCache();
}

} // namespace
