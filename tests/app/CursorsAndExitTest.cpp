#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/ImageCompare.h"
#include "platform/render/PngFile.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowRun.h"

namespace {

// Runs into the lobby (reached well before frame 270 of a 60 fps boot) of the 640 x 360 headless
// frame, mouse and pad positions in its pixels with the origin at the bottom left.
constexpr const char* kPad = "0 connect 1 \"Wireless Pad\" 030000005e040000e002000000000000\n";

struct ExitRun {
    Testing::ProcessResult result;
    std::string dir;
    [[nodiscard]] std::optional<Platform::Image> Shot(int aFrame) const {
        return Platform::PngFile::Read(dir + "/shot_" + std::to_string(aFrame) + ".png");
    }
};

// One run with the consent answered; aHardwareCursors stores the settings' choice of the system cursor.
ExitRun RunInLobby(const std::string& aDir, const std::string& aName, const std::string& aScript, const std::vector<int>& aShots,
                   int aFrames, bool aHardwareCursors = false, bool aHeadless = true) {
    ExitRun run{{}, aDir + "/" + aName};
    std::filesystem::create_directories(run.dir + "/prefs");
    std::string values = R"("GDPR_Ads": {"type": "int", "value": 2})";
    if (aHardwareCursors)
        values += R"(, "settings_slot_0": {"type": "string", "value": "{\"version\": 3, \"hardware_cursors\": \"True\"}"})";
    std::ofstream(run.dir + "/prefs/prefs.json") << R"({"format": "vexmire-preferences", "version": 1, "values": {)" << values << "}}";
    std::ofstream(run.dir + "/script.txt") << aScript;
    std::vector<std::string> command = {Testing::VexmireBinary()};
    if (aHeadless)
        command.insert(command.end(), {"--headless", "--render-all"}); // every frame drawn, as in a window
    const std::vector<std::string> common = {
        "--fixed-dt",  "0.0166667",        "--frames",    std::to_string(aFrames),       "--input-script", run.dir + "/script.txt",
        "--prefs-dir", run.dir + "/prefs", "--data-root", Testing::SourceDir() + "/data"};
    command.insert(command.end(), common.begin(), common.end());
    for (const int frame : aShots) {
        command.push_back("--screenshot-at");
        command.push_back(std::to_string(frame) + ":" + run.dir + "/shot_" + std::to_string(frame) + ".png");
    }
    run.result = Testing::RunProcess(command, 240.0, aHeadless ? std::vector<std::string>{} : Testing::WindowRunEnvironment());
    return run;
}

// The box (image pixels, origin top left) around every pixel that differs by more than 24 in a channel.
struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    [[nodiscard]] bool Empty() const { return right < 0; }
    [[nodiscard]] int CentreX() const { return (left + right) / 2; }
    [[nodiscard]] int CentreY() const { return (top + bottom) / 2; }
};
Box Difference(const Platform::Image& aA, const Platform::Image& aB) {
    Box box;
    for (int y = 0; y < aA.Height; ++y) {
        for (int x = 0; x < aA.Width; ++x) {
            const uint8_t* a = aA.At(x, y);
            const uint8_t* b = aB.At(x, y);
            if (std::abs(a[0] - b[0]) > 24 || std::abs(a[1] - b[1]) > 24 || std::abs(a[2] - b[2]) > 24) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
        }
    }
    return box;
}

TEST(CursorsAndExit, TheSoftwareCursorFollowsTheMouseAndHardwareCursorsShowNone) {
    Testing::TempDir dir;
    const std::string script = "280 mouse move 420 120\n300 mouse move 200 250\n";
    const ExitRun software = RunInLobby(dir.Path(), "software", script, {270, 290, 310}, 320);
    const ExitRun hardware = RunInLobby(dir.Path(), "hardware", script, {270, 290, 310}, 320, true);
    ASSERT_EQ(software.result.exitCode, 0) << software.result.out << software.result.err;
    ASSERT_EQ(hardware.result.exitCode, 0) << hardware.result.out << hardware.result.err;
    struct Case {
        int frame;
        int x, y; // the mouse, origin top left; -1: no mouse yet
    };
    for (const Case c : {Case{270, -1, -1}, Case{290, 420, 360 - 120}, Case{310, 200, 360 - 250}}) {
        const auto a = software.Shot(c.frame);
        const auto b = hardware.Shot(c.frame);
        ASSERT_TRUE(a.has_value() && b.has_value()) << c.frame;
        const Box box = Difference(*a, *b);
        if (c.x < 0) {
            EXPECT_TRUE(box.Empty()) << "no cursor before the mouse came into the window";
            continue;
        }
        ASSERT_FALSE(box.Empty()) << "frame " << c.frame << ": no software cursor";
        // The hand's fingertip is at the mouse; its picture hangs below and to the right.
        EXPECT_NEAR(box.left, c.x, 6) << c.frame;
        EXPECT_NEAR(box.top, c.y, 6) << c.frame;
        EXPECT_LT(box.right - box.left, 40) << c.frame;
        EXPECT_LT(box.bottom - box.top, 40) << c.frame;
    }
}

// Exit opens the question; the pad moves to No and selects it: the popup hides and the lobby stays.
constexpr const char* kAnswerNo = "280 click exit\n"
                                  "320 pad 1 button down DPadRight\n321 pad 1 button up DPadRight\n"
                                  "360 pad 1 button down A\n366 pad 1 button up A\n";

TEST(CursorsAndExit, APadAnswersNoToExitAndTheLobbyStays) {
    Testing::TempDir dir;
    const ExitRun run = RunInLobby(dir.Path(), "no", std::string(kPad) + kAnswerNo, {270, 310, 355, 420}, 430);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    const std::string& out = run.result.out;
    const size_t asked = out.find("Asking whether to leave the game");
    const size_t stayed = out.find("Staying in the game");
    ASSERT_NE(asked, std::string::npos) << out;
    ASSERT_NE(stayed, std::string::npos) << out;
    EXPECT_LT(asked, stayed);
    EXPECT_EQ(out.find("Leaving the game"), std::string::npos);

    const auto lobby = run.Shot(270);
    const auto question = run.Shot(310);
    const auto onNo = run.Shot(355);
    const auto after = run.Shot(420);
    ASSERT_TRUE(lobby && question && onNo && after);
    // The question's panel darkens the middle of the lobby; it is gone again after No.
    const auto brightness = [](const Platform::Image& aImage, int aX, int aY) {
        const uint8_t* p = aImage.At(aX, aY);
        return p[0] + p[1] + p[2];
    };
    EXPECT_LT(brightness(*question, 200, 120) * 2, brightness(*lobby, 200, 120));
    EXPECT_NEAR(brightness(*after, 200, 120), brightness(*lobby, 200, 120), 30);
    // Between the two frames on the question only the pad's hand moved: from Yes (x 255) to No (x 395).
    const Box moved = Difference(*question, *onNo);
    ASSERT_FALSE(moved.Empty());
    EXPECT_GT(moved.right, 380);
    EXPECT_LT(moved.top, 250);
    EXPECT_GT(moved.top, 200);
}

TEST(CursorsAndExit, YesLeavesTheGameHalfASecondLater) {
    Testing::TempDir dir;
    const std::string script = std::string(kPad) + "280 click exit\n360 pad 1 button down A\n366 pad 1 button up A\n";
    const ExitRun run = RunInLobby(dir.Path(), "yes", script, {390, 560}, 600);
    const std::string all = run.result.out + run.result.err;
    EXPECT_NE(all.find("Leaving the game"), std::string::npos) << all;
    EXPECT_TRUE(run.Shot(390).has_value()) << "still running 0.4 s after Yes";
    // The quit ends the run before the frame of the last screenshot, which is reported as missing.
    EXPECT_FALSE(run.Shot(560).has_value());
    EXPECT_NE(all.find("The run ended before frame 560"), std::string::npos) << all;
}

TEST(CursorsAndExit, TheQuestionWithThePadsHandLooksTheSameInAWindow) {
    TESTING_NEED_DISPLAY();
    Testing::TempDir dir;
    const std::string script = std::string(kPad) + kAnswerNo;
    const ExitRun headless = RunInLobby(dir.Path(), "headless", script, {355}, 360);
    const ExitRun window = RunInLobby(dir.Path(), "window", script, {355}, 360, false, false);
    ASSERT_EQ(headless.result.exitCode, 0) << headless.result.out << headless.result.err;
    ASSERT_EQ(window.result.exitCode, 0) << window.result.out << window.result.err;
    const auto a = window.Shot(355);
    const auto b = headless.Shot(355);
    ASSERT_TRUE(a.has_value() && b.has_value());
    const auto result = Platform::CompareImages(*a, *b, 0);
    EXPECT_TRUE(result.Matches) << result.Describe();
}

} // namespace
