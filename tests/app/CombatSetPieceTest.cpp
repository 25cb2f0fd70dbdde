#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/PngFile.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowRun.h"

namespace {

constexpr int kClickFrame = 310;                        // "Play" pressed
constexpr int kBefore = 480 + Testing::kTapShiftFrames; // Level_01 in, the charge's fuse burning
constexpr int kAfter = 1000 + Testing::kTapShiftFrames; // both barrels gone off

struct SetPieceRun {
    Testing::ProcessResult result;
    std::string journal;
    std::optional<Platform::Image> before;
    std::optional<Platform::Image> after;
};

// The game at 1280x720 with the logger at verbose level (a copy of the data whose config says so),
// consent stored and "Play" clicked by script; the run's journal and two frames.
SetPieceRun PlayTheSetPiece(const std::string& aDir, bool aHeadless) {
    const std::string data = aDir + "/data";
    std::filesystem::copy(Testing::SourceDir() + "/data", data, std::filesystem::copy_options::recursive);
    std::ofstream(data + "/Data/config_preset.asset.json")
        << R"({"type": "ConfigPreset", "fields": {"gameCameraName": "Main Camera", "EditorVerbosity": "Normal", "GameVerbosity": "Verbose"}})";
    const std::string prefs = Testing::WriteConsentedPrefs(aDir);
    const std::string script = aDir + "/play.txt";
    std::ofstream(script) << Testing::PlayAndTapLines(kClickFrame);
    std::vector<std::string> command = {Testing::VexmireBinary()};
    if (aHeadless)
        command.insert(command.end(), {"--headless", "--render-all"}); // every frame drawn, as in a window
    const std::vector<std::string> options = {"--fixed-dt",      "0.0166667",
                                              "--window",        "1280x720",
                                              "--frames",        std::to_string(kAfter + 1),
                                              "--seed",          "1", // the blast's smoke leaves the broken dummy in view
                                              "--input-script",  script,
                                              "--journal",       aDir + "/journal.txt",
                                              "--screenshot-at", std::to_string(kBefore) + ":" + aDir + "/before.png",
                                              "--screenshot-at", std::to_string(kAfter) + ":" + aDir + "/after.png",
                                              "--prefs-dir",     prefs,
                                              "--data-root",     data};
    command.insert(command.end(), options.begin(), options.end());
    SetPieceRun run;
    run.result = Testing::RunProcess(command, 300.0, aHeadless ? std::vector<std::string>{} : Testing::WindowRunEnvironment());
    run.journal = Testing::ReadTextFile(aDir + "/journal.txt");
    run.before = Platform::PngFile::Read(aDir + "/before.png");
    run.after = Platform::PngFile::Read(aDir + "/after.png");
    return run;
}

int Count(const std::string& aText, const std::string& aLine) {
    int count = 0;
    for (size_t at = aText.find(aLine); at != std::string::npos; at = aText.find(aLine, at + 1))
        ++count;
    return count;
}

// World (x, y) at pixel (640 + 120 x, 360 - 120 y): the camera stands on the hero at the origin.
const uint8_t* At(const Platform::Image& aFrame, float aX, float aY) {
    return aFrame.At(static_cast<int>(640 + 120 * aX), static_cast<int>(360 - 120 * aY));
}

void ExpectTheSetPiecePlayed(const SetPieceRun& aRun) {
    ASSERT_EQ(aRun.result.exitCode, 0) << aRun.result.out << aRun.result.err;
    const std::string& log = aRun.result.out;
    // The charge blows up 3 s after the level starts, with its haptic and a camera shake.
    const size_t charge = log.find("`Charge` explodes");
    ASSERT_NE(charge, std::string::npos) << log;
    EXPECT_NE(log.find("`Charge` pushes 1 bodies and shakes the camera with `explosion`"), std::string::npos) << log;
    // Its launcher's three shots bring the dummy to 0.
    EXPECT_EQ(Count(log, "`Target Dummy` is hit by `PistolBullet`"), 3) << log;
    const size_t dummy = log.find("`Target Dummy` is hit by `PistolBullet`: 0 left");
    ASSERT_NE(dummy, std::string::npos) << log;
    EXPECT_GT(dummy, charge);
    // The blast fused the lower barrel; it goes off 2 s later and fuses the upper one, which follows.
    const size_t lower = log.find("`Barrel A` explodes");
    const size_t upper = log.find("`Barrel B` explodes");
    ASSERT_NE(lower, std::string::npos) << log;
    ASSERT_NE(upper, std::string::npos) << log;
    EXPECT_LT(dummy, lower);
    EXPECT_LT(lower, upper);
    EXPECT_EQ(Count(log, " explodes: "), 3) << "each charge once";
    EXPECT_EQ(Count(aRun.journal, R"("service":"Haptics","event":"Preset","fields":{"pattern":"HeavyImpact")"), 3) << aRun.journal;
    // Before, the dummy stands intact in light straw; after, it shows its dark broken look.
    ASSERT_TRUE(aRun.before.has_value() && aRun.after.has_value());
    const uint8_t* intact = At(*aRun.before, 3.85f, 0.5f);
    const uint8_t* broken = At(*aRun.after, 3.85f, 0.5f);
    EXPECT_GT(intact[0], 140) << int(intact[0]);
    EXPECT_LT(broken[0], 110) << int(broken[0]);
}

} // namespace

// After Play the first screen's set piece plays by itself: the lit charge explodes, its launcher
// shoots the target dummy to 0 and the two barrels go off one after the other.
TEST(CombatSetPiece, AfterPlayTheChargeExplodesItsShotsBreakTheDummyAndTheBarrelsFollow) {
    Testing::TempDir dir;
    ExpectTheSetPiecePlayed(PlayTheSetPiece(dir.Path(), true));
}

TEST(CombatSetPiece, InAWindowTheSetPiecePlaysAsHeadless) {
    TESTING_NEED_DISPLAY();
    Testing::TempDir dir;
    ExpectTheSetPiecePlayed(PlayTheSetPiece(dir.Path(), false));
}
