#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/render/ImageCompare.h"
#include "platform/render/PngFile.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowRun.h"

namespace {

// The lobby is up well before frame 300 of a 60 fps boot. A gamepad popup stays 3 s (180 frames)
// and slides out in 0.3 s, so a popup that had to wait behind it shows by frame 310.
constexpr int kShotFrame = 360;
constexpr int kFrames = 370;
const char* const kPad = "connect 1 \"Wireless Pad\" 030000005e040000e002000000000000";

struct PadRun {
    Testing::ProcessResult result;
    std::string shot;
};

PadRun LobbyWithPad(const std::string& aDir, const std::string& aName, const std::string& aScript, bool aHeadless = true) {
    const std::string prefs = Testing::WriteConsentedPrefs(aDir + "/" + aName);
    const std::string script = aDir + "/" + aName + ".txt";
    std::ofstream(script) << aScript;
    PadRun run{{}, aDir + "/" + aName + ".png"};
    std::vector<std::string> command = {Testing::VexmireBinary()};
    if (aHeadless)
        command.insert(command.end(), {"--headless", "--render-all"}); // every frame drawn, as in a window
    const std::vector<std::string> common = {"--fixed-dt",     "0.0166667", "--frames",        std::to_string(kFrames),
                                             "--input-script", script,      "--screenshot-at", std::to_string(kShotFrame) + ":" + run.shot,
                                             "--prefs-dir",    prefs,       "--data-root",     Testing::SourceDir() + "/data"};
    command.insert(command.end(), common.begin(), common.end());
    run.result = Testing::RunProcess(command, 180.0, aHeadless ? std::vector<std::string>{} : Testing::WindowRunEnvironment());
    return run;
}

// Pixels that differ by more than the tolerance inside a rectangle (rows counted from the top).
int RegionDifference(const Platform::Image& aA, const Platform::Image& aB, int aLeft, int aTop, int aRight, int aBottom) {
    int count = 0;
    for (int y = aTop; y < aBottom; ++y) {
        for (int x = aLeft; x < aRight; ++x) {
            const uint8_t* a = aA.At(x, y);
            const uint8_t* b = aB.At(x, y);
            for (int c = 0; c < 3; ++c) {
                if (std::abs(a[c] - b[c]) > 10) {
                    ++count;
                    break;
                }
            }
        }
    }
    return count;
}

// The bottom-centre strip of the 640 x 360 frame where popups stand.
int PopupStripDifference(const Platform::Image& aA, const Platform::Image& aB) { return RegionDifference(aA, aB, 170, 260, 470, 345); }

TEST(NotificationsProcess, AGamepadPluggedInOrOutAtTheLobbyShowsItsPopup) {
    Testing::TempDir dir;
    const PadRun plain = LobbyWithPad(dir.Path(), "plain", "# no gamepad\n");
    const PadRun in = LobbyWithPad(dir.Path(), "in", "300 " + std::string(kPad) + "\n");
    const PadRun out = LobbyWithPad(dir.Path(), "out", "100 " + std::string(kPad) + "\n110 disconnect 1\n");
    for (const PadRun* run : {&plain, &in, &out})
        ASSERT_EQ(run->result.exitCode, 0) << run->result.out << run->result.err;
    EXPECT_NE(in.result.out.find("Gamepad `Wireless Gamepad` Connected!"), std::string::npos) << in.result.out;
    EXPECT_NE(out.result.out.find("Disconnected!"), std::string::npos) << out.result.out;
    EXPECT_EQ(in.result.out.find("is not registered"), std::string::npos) << in.result.out;

    const auto a = Platform::PngFile::Read(plain.shot);
    const auto b = Platform::PngFile::Read(in.shot);
    const auto c = Platform::PngFile::Read(out.shot);
    ASSERT_TRUE(a.has_value() && b.has_value() && c.has_value());
    // One second after the connect its popup stands at the bottom; the unplugged run shows the
    // other text (and an emptied ring) in the same place, once the connect popup has gone.
    EXPECT_GT(PopupStripDifference(*b, *a), 3000) << "no popup one second after the gamepad came";
    EXPECT_GT(PopupStripDifference(*c, *a), 3000) << "no popup after the gamepad went";
    EXPECT_GT(PopupStripDifference(*c, *b), 100) << "the unplugged popup looks like the plugged-in one";
}

TEST(NotificationsProcess, TheGamepadPopupLooksTheSameInAWindow) {
    TESTING_NEED_DISPLAY();
    Testing::TempDir dir;
    const std::string script = "300 " + std::string(kPad) + "\n";
    const PadRun headless = LobbyWithPad(dir.Path(), "headless", script);
    const PadRun window = LobbyWithPad(dir.Path(), "window", script, false);
    ASSERT_EQ(headless.result.exitCode, 0) << headless.result.out << headless.result.err;
    ASSERT_EQ(window.result.exitCode, 0) << window.result.out << window.result.err;
    const auto a = Platform::PngFile::Read(window.shot);
    const auto b = Platform::PngFile::Read(headless.shot);
    ASSERT_TRUE(a.has_value() && b.has_value());
    const auto frame = Platform::CompareImages(*a, *b, 10);
    EXPECT_TRUE(frame.Matches) << frame.Describe();
}

} // namespace

namespace {

// The developer scene "NotificationsCheck": a charge among five practice targets that count as
// enemies blows up 3 s in and kills them all, which is a fifth of an achievement.
TEST(NotificationsProcess, EnemiesBlownUpInPlayShowTheAchievementsProgressPopup) {
    Testing::TempDir dir;
    const std::string prefs = Testing::WriteConsentedPrefs(dir.Path());
    const std::string before = dir.Path() + "/before.png";
    const std::string after = dir.Path() + "/after.png";
    const Testing::ProcessResult run =
        Testing::RunProcess({Testing::VexmireBinary(), "--headless", "--fixed-dt", "0.0166667", "--window", "1280x720", "--frames", "720",
                             "--level", "NotificationsCheck", "--screenshot-at", "400:" + before, "--screenshot-at", "700:" + after,
                             "--prefs-dir", prefs, "--data-root", Testing::SourceDir() + "/data"},
                            240.0);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.out.find("is not registered"), std::string::npos) << run.out;
    const auto a = Platform::PngFile::Read(before);
    const auto b = Platform::PngFile::Read(after);
    ASSERT_TRUE(a.has_value() && b.has_value());
    // The popup's panel stands at the bottom centre once the charge has gone off.
    EXPECT_GT(RegionDifference(*b, *a, 380, 560, 900, 660), 30000) << "no achievement popup after the blast";
}

} // namespace
