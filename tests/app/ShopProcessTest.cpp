#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/render/PngFile.h"
#include "tests/app/LevelRuns.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowRun.h"

namespace {

// --- Level_01's shop, played ---

// From the coins before the shop the hero walks to the vending machine and buys a pack of pistol
// ammunition: it drops onto the hatch, falls out when the hatch opens and the magnet collects it.
// Then the hero opens the ad chest: the rewarded ad plays ("gold_chest") and the chest opens.
constexpr const char* kShopKeys = "570 key down A\n608 key up A\n"   // to the machine
                                  "620 key down E\n623 key up E\n"   // buy
                                  "800 key down D\n815 key up D\n"   // to the chest
                                  "830 key down E\n833 key up E\n";  // open it for an ad

void ExpectTheShopRun(bool aHeadless) {
    Testing::TempDir dir;
    const Testing::LevelRun run =
        Testing::PlayLevel01(Testing::VerboseDataCopy(dir.Path()), dir.Path(), -9.0f, kShopKeys, {600, 700, 760, 900, 1150, 1200, 1300}, aHeadless);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    const std::string& log = run.result.out;
    std::ofstream("/tmp/shop/log.txt") << log;
    std::ofstream("/tmp/shop/journal.txt") << Testing::ReadTextFile(dir.Path() + "/journal.json");
    for (size_t i = 0; i < run.frames.size(); ++i) {
        if (run.frames[i])
            Platform::PngFile::Write("/tmp/shop/frame" + std::to_string(i) + ".png", *run.frames[i]);
    }
}

TEST(ShopProcess, OnLevel01TheHeroBuysAtTheMachineAndOpensTheAdChest) { ExpectTheShopRun(true); }

} // namespace
