#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/app/GoldenFrames.h"
#include "tests/app/LevelRuns.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowRun.h"

namespace {

// --- a fixture started with --level ---

// A crate tagged as the hero falls through a trigger that asks one dropper for a thing the
// database lacks, an empty dropper for a pistol, and a giver without a preset.
TEST(ShopProcess, DroppersAndAGiverWithoutPresetReportWhatTheyCannotDo) {
    Testing::TempDir dir;
    const std::string data = Testing::VerboseDataCopy(dir.Path());
    std::ofstream(data + "/Scenes/ShopCheck.scene.json") << R"({"objects": [
        {"id": 1, "name": "Contents"},
        {"id": 2, "name": "Floor", "parent": 1, "layer": "Ground", "transform": {"position": [0, -2, 0]}, "components": [{"type": "BoxCollider2D", "fields": {"size": [40, 4]}}]},
        {"id": 3, "name": "Crate", "parent": 1, "tag": "Player", "transform": {"position": [-6, 6, 0]}, "components": [{"type": "Body2D"}, {"type": "BoxCollider2D"}]},
        {"id": 4, "name": "Drop Zone", "parent": 1, "layer": "Triggers", "transform": {"position": [-6, 1, 0]}, "components": [{"type": "KelEntity"}, {"type": "BoxCollider2D", "fields": {"isTrigger": true, "size": [2, 2]}},
         {"type": "TriggerBehaviour", "fields": {"isActive": true, "isOnce": true, "list": [{"target": {"ref": 5}, "port": "Drop", "arguments": "nothing:1"},
          {"target": {"ref": 6}, "port": "Drop", "arguments": "pistol_01:1"}, {"target": {"ref": 9}, "port": "Default"}]}}]},
        {"id": 5, "name": "Lost Dropper", "parent": 1, "template": "Prefabs/Level/Dropper", "transform": {"position": [2, 2, 0]}, "overrides": [{"path": "", "component": "ActionList", "field": "list", "value": [{"target": {"ref": 7}, "port": "Default"}]}]},
        {"id": 6, "name": "Empty Dropper", "parent": 1, "template": "Prefabs/Level/Dropper", "transform": {"position": [4, 2, 0]}, "overrides": [{"path": "", "component": "ActionList", "field": "list", "value": [{"target": {"ref": 8}, "port": "Default"}]}]},
        {"id": 7, "name": "Lost Relay", "parent": 1, "components": [{"type": "InteractiveBehaviour", "fields": {"isActive": true}}]},
        {"id": 8, "name": "Empty Relay", "parent": 1, "components": [{"type": "InteractiveBehaviour", "fields": {"isActive": true}}]},
        {"id": 9, "name": "Giver", "parent": 1, "template": "Prefabs/Level/Giver", "transform": {"position": [6, 0, 0]}, "overrides": [{"path": "", "component": "InteractiveGiver", "field": "preset", "value": null}]}
    ]})";
    const std::string prefs = Testing::WriteConsentedPrefs(dir.Path());
    const Testing::ProcessResult run = Testing::RunProcess({Testing::VexmireBinary(), "--headless", "--fixed-dt", "0.0166667", "--frames",
                                                            "700", "--level", "ShopCheck", "--prefs-dir", prefs, "--data-root", data},
                                                           240.0);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string log = run.out + run.err;
    EXPECT_EQ(Testing::CountOf(log, "InteractiveDropper ► Can't find `nothing` in the ThingsDB."), 1u) << log;
    EXPECT_EQ(Testing::CountOf(log, "Lost Relay ► Called by"), 0u) << log;
    EXPECT_EQ(Testing::CountOf(log, "Empty Relay ► Called by `Crate` to `Default`"), 1u) << log;
    EXPECT_EQ(Testing::CountOf(log, "[Giver] ► Can't apply improvement because preset is null!"), 1u) << log;
}

// --- Level_01's shop, played ---

// From the coins before the shop the hero walks to the vending machine and buys a pack of pistol
// ammunition for 3 of its 4 coins: the pack drops onto the hatch, falls out when the hatch opens and
// the magnet collects it. Then the hero opens the ad chest: the rewarded ad plays on "gold_chest",
// rewards, and the chest opens and drops its two silver coins.
constexpr const char* kShopKeys = "570 key down A\n608 key up A\n"  // to the machine
                                  "620 key down E\n623 key up E\n"  // buy
                                  "800 key down D\n815 key up D\n"  // to the chest
                                  "830 key down E\n833 key up E\n"; // open it for an ad

void ExpectTheShopRun(bool aHeadless) {
    Testing::TempDir dir;
    const Testing::LevelRun run =
        Testing::PlayLevel01(Testing::VerboseDataCopy(dir.Path()), dir.Path(), -9.0f, kShopKeys, {700, 760, 1300}, aHeadless);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    const std::string& log = run.result.out;
    EXPECT_EQ(Testing::CountOf(log, "money held 4"), 1u) << log;
    EXPECT_EQ(Testing::CountOf(log, "DialogueController ► Dark bubble `[ff8d62]Pistol ammo[-]\n\r[C3FF67](C)3[-]` over `"), 1u) << log;
    EXPECT_EQ(Testing::CountOf(log, "Picked up `ammo_pistol` x12, money held 1"), 1u) << log;
    EXPECT_EQ(Testing::CountOf(log, "AdRewarded ► Show on `gold_chest`."), 1u) << log;
    EXPECT_EQ(Testing::CountOf(log, "Picked up `coin_silver` x5"), 2u) << log;
    const std::string journal = Testing::ReadTextFile(dir.Path() + "/journal.json");
    EXPECT_NE(journal.find("gold_chest"), std::string::npos) << journal;
    for (const auto& frame : run.frames)
        ASSERT_TRUE(frame);
    Testing::ExpectGoldenFrame(*run.frames[0], "level_01_shop_bought");
    Testing::ExpectGoldenFrame(*run.frames[1], "level_01_shop_hatch");
    Testing::ExpectGoldenFrame(*run.frames[2], "level_01_shop_chest_open");
}

TEST(ShopProcess, OnLevel01TheHeroBuysAtTheMachineAndOpensTheAdChest) { ExpectTheShopRun(true); }

TEST(ShopWindow, OnLevel01TheShopLooksTheSameInAWindow) {
    TESTING_NEED_DISPLAY();
    ExpectTheShopRun(false);
}

} // namespace
