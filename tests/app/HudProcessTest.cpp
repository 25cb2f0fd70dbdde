#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/PngFile.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowRun.h"

namespace {

using Platform::Image;

constexpr int kClickFrame = 310; // "Play" pressed in the lobby, a key at the tap-to-start prompt
constexpr int kShift = Testing::kTapShiftFrames;
constexpr int kShownFrame = 520 + kShift; // the level is in, the HUD has slid in, the stage banner plays
constexpr int kFirstShot = 530 + kShift;  // the fire key, twice
constexpr int kSecondShot = 570 + kShift;
constexpr int kAfterFirst = 550 + kShift; // screenshots between and after the shots
constexpr int kAfterSecond = 600 + kShift;
constexpr int kBannerGone = 760 + kShift; // the stage banner has played out

struct HudRun {
    Testing::ProcessResult result;
    std::vector<std::optional<Image>> shots; // at kShownFrame, kAfterFirst, kAfterSecond, kBannerGone
};

// Level_01 started from the lobby at 1280x720 with consent stored; the fire key (J) pressed twice.
HudRun PlayAndShoot(const std::string& aDir, const std::string& aDataRoot, bool aHeadless) {
    const std::string prefs = Testing::WriteConsentedPrefs(aDir);
    const std::string script = aDir + "/play.txt";
    std::ofstream(script) << Testing::PlayAndTapLines(kClickFrame) << kFirstShot << " key down J\n"
                          << kFirstShot + 2 << " key up J\n"
                          << kSecondShot << " key down J\n"
                          << kSecondShot + 2 << " key up J\n";
    std::vector<std::string> command = {Testing::VexmireBinary()};
    if (aHeadless)
        command.push_back("--headless");
    const std::vector<std::string> options = {
        "--fixed-dt",     "0.0166667", "--window",    "1280x720", "--frames",    std::to_string(kBannerGone + 1),
        "--input-script", script,      "--prefs-dir", prefs,      "--data-root", aDataRoot};
    command.insert(command.end(), options.begin(), options.end());
    const std::vector<int> frames = {kShownFrame, kAfterFirst, kAfterSecond, kBannerGone};
    for (int frame : frames) {
        command.push_back("--screenshot-at");
        command.push_back(std::to_string(frame) + ":" + aDir + "/shot_" + std::to_string(frame) + ".png");
    }
    HudRun run;
    run.result = Testing::RunProcess(command, 240.0, aHeadless ? std::vector<std::string>{} : Testing::WindowRunEnvironment());
    for (int frame : frames)
        run.shots.push_back(Platform::PngFile::Read(aDir + "/shot_" + std::to_string(frame) + ".png"));
    return run;
}

// The magazine's bullets sit at the bottom left, 14 pixels apart from x 25, at y 648 (from the
// top); a loaded one is brass, a spent one dark.
int LoadedBullets(const Image& aFrame) {
    int loaded = 0;
    for (int i = 0; i < 12; ++i) {
        const uint8_t* p = aFrame.At(25 + 14 * i, 648);
        if (p[0] > 180 && p[1] > 140 && p[2] < 140)
            ++loaded;
    }
    return loaded;
}

// The stage banner darkens a band across the screen below the ground line; its caption is pale.
bool ShowsStageBanner(const Image& aFrame) {
    int pale = 0;
    for (int x = 560; x < 720; ++x) {
        const uint8_t* p = aFrame.At(x, 464);
        if (p[0] > 200 && p[1] > 190 && p[2] > 130)
            ++pale;
    }
    return pale > 10;
}

// The pause button at the top right: a pale bar on a dark disc.
bool ShowsPauseButton(const Image& aFrame) {
    const uint8_t* bar = aFrame.At(1222, 40);
    const uint8_t* disc = aFrame.At(1206, 40);
    return bar[0] > 200 && bar[1] > 200 && bar[2] > 200 && disc[0] < 80 && disc[1] < 80 && disc[2] < 100;
}

} // namespace

// Level_01 from the lobby, headless: the HUD is over the level with its stage banner, and each
// shot takes one bullet from the magazine; the banner plays out.
TEST(HudProcess, TheLevelShowsTheHudItsStageBannerAndTheMagazineLosesABulletPerShot) {
    Testing::TempDir dir;
    const HudRun run = PlayAndShoot(dir.Path(), Testing::SourceDir() + "/data", true);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    for (const auto& shot : run.shots)
        ASSERT_TRUE(shot.has_value()) << run.result.err;
    EXPECT_TRUE(ShowsPauseButton(*run.shots[0]));
    EXPECT_TRUE(ShowsStageBanner(*run.shots[0]));
    EXPECT_EQ(LoadedBullets(*run.shots[0]), 6) << "the pistol's full magazine";
    EXPECT_EQ(LoadedBullets(*run.shots[1]), 5);
    EXPECT_EQ(LoadedBullets(*run.shots[2]), 4);
    EXPECT_FALSE(ShowsStageBanner(*run.shots[3]));
    EXPECT_TRUE(ShowsPauseButton(*run.shots[3]));
    EXPECT_EQ(run.result.err.find("IngameView"), std::string::npos) << run.result.err;
}

// The same run in a (virtual) X window shows the same HUD.
TEST(HudProcess, InAWindowTheHudShowsAsHeadless) {
    TESTING_NEED_DISPLAY();
    Testing::TempDir dir;
    const HudRun run = PlayAndShoot(dir.Path(), Testing::SourceDir() + "/data", false);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    ASSERT_TRUE(run.shots[0].has_value() && run.shots[2].has_value()) << run.result.err;
    EXPECT_TRUE(ShowsStageBanner(*run.shots[0]));
    EXPECT_EQ(LoadedBullets(*run.shots[0]), 6);
    EXPECT_EQ(LoadedBullets(*run.shots[2]), 4);
}

// A HUD template with nothing but the view: the run warns of each missing part, shows none of
// the HUD and still ends cleanly.
TEST(HudProcess, ABareHudTemplateShowsNothingAndTheRunEndsCleanly) {
    Testing::TempDir dir;
    const std::string data = dir.Path() + "/data";
    std::filesystem::copy(Testing::SourceDir() + "/data", data, std::filesystem::copy_options::recursive);
    std::ofstream(data + "/UI/IngameView/IngameView.prefab.json", std::ios::trunc)
        << R"({"objects": [{"id": 1, "name": "IngameView", "layer": "UI", "components": [)"
        << R"({"type": "Widget", "fields": {"width": 100, "height": 100}}, {"type": "IngameView"}]}]})"
        << "\n";
    const HudRun run = PlayAndShoot(dir.Path(), data, true);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_NE(run.result.err.find("The HUD template has no `magazine`"), std::string::npos) << run.result.err;
    EXPECT_NE(run.result.err.find("The HUD template has no `weaponBar`"), std::string::npos) << run.result.err;
    for (const auto& shot : run.shots) {
        ASSERT_TRUE(shot.has_value()) << run.result.err;
        EXPECT_FALSE(ShowsStageBanner(*shot));
        EXPECT_FALSE(ShowsPauseButton(*shot));
        EXPECT_EQ(LoadedBullets(*shot), 0);
    }
}
