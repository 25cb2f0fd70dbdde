#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/PngFile.h"
#include "tests/app/LevelRuns.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowRun.h"

namespace {

// Where the screenshots of these runs are kept for a look after the test.
std::string ShotsDir() {
    const std::string dir = ::testing::TempDir() + "level_flow";
    std::filesystem::create_directories(dir);
    return dir;
}

// The game headless at 60 frames a second with an input script, a journal and screenshots;
// aLevel empty: the level is started from the lobby by the script.
Testing::ProcessResult PlayScripted(const std::string& aDir, const std::string& aLevel, const std::string& aScript, int aFrames,
                                    const std::vector<std::string>& aShots) {
    const std::string script = aDir + "/script.txt";
    std::ofstream(script) << aScript;
    return Testing::PlayScriptFile(aDir, aLevel, script, aFrames, aShots);
}

// The share of pixels that differ by more than the tolerance between two frames.
double Changed(const Platform::Image& aFirst, const Platform::Image& aSecond) {
    if (aFirst.Width != aSecond.Width || aFirst.Height != aSecond.Height)
        return 1.0;
    size_t changed = 0;
    const size_t pixels = static_cast<size_t>(aFirst.Width) * static_cast<size_t>(aFirst.Height);
    for (size_t i = 0; i < pixels * 4; i += 4) {
        for (size_t c = 0; c < 3; ++c) {
            if (std::abs(static_cast<int>(aFirst.Pixels[i + c]) - static_cast<int>(aSecond.Pixels[i + c])) > 10) {
                ++changed;
                break;
            }
        }
    }
    return static_cast<double>(changed) / static_cast<double>(pixels);
}

} // namespace

// Level 1 from the lobby: the menu key pauses the game under the pause screen and, a second later,
// closes it again; the hero then walks on.
TEST(LevelFlowProcess, TheMenuKeyPausesTheLevelAndASecondPressResumesIt) {
    Testing::TempDir dir;
    const std::string shots = ShotsDir();
    // A second key at the prompt in case the level came in after the first.
    const std::string script = Testing::PlayAndTapLines(Testing::kLevelClickFrame) + Testing::TapToStartLines(600) +
                               "900 key down Escape\n902 key up Escape\n960 key down Escape\n962 key up Escape\n1000 key down D\n";
    const Testing::ProcessResult run =
        PlayScripted(dir.Path(), "", script, 1100,
                     {"940:" + shots + "/paused.png", "1060:" + shots + "/walking_1.png", "1090:" + shots + "/walking_2.png"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const size_t play = run.out.find("Game state changed to `Gameplay`");
    const size_t pause = run.out.find("Game state changed to `Pause`", play);
    ASSERT_NE(play, std::string::npos) << run.out;
    ASSERT_NE(pause, std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Game state changed to `Gameplay`", pause), std::string::npos) << run.out;
    EXPECT_EQ(Testing::CountOf(run.out, "Game state changed to `Pause`"), 1u) << "the closing press does not pause again\n" << run.out;
    EXPECT_EQ(run.err.find("ERROR"), std::string::npos) << run.err;
    const auto first = Platform::PngFile::Read(shots + "/walking_1.png");
    const auto second = Platform::PngFile::Read(shots + "/walking_2.png");
    ASSERT_TRUE(first.has_value() && second.has_value() && Platform::PngFile::Read(shots + "/paused.png").has_value());
    EXPECT_GT(Changed(*first, *second), 0.02) << "the hero walks on, the world moves";
    std::cout << "screenshots: " << shots << "/{paused,walking_1,walking_2}.png\n";
}

// Through Level_01's exit to the debriefing screen; its Continue (after the interstitial that is
// ready) loads Level_02 at the spawn point the exit's save names, reports the level's start and,
// after the tap at the prompt, plays it.
TEST(LevelFlowProcess, ContinueOnTheDebriefingScreenPlaysLevel02) {
    Testing::TempDir dir;
    const std::string shots = ShotsDir();
    const std::string script = "470 mouse move 1200 330\n540 key down D\n600 key down Space\n606 key up Space\n850 key up D\n" +
                               Testing::ClickLines("DebriefingContinue", 800, 1000) + "1400 key down Return\n1402 key up Return\n";
    const Testing::ProcessResult run =
        PlayScripted(dir.Path(), "Level_01@exit_spawn", script, 1600,
                     {"790:" + shots + "/debriefing.png", "1350:" + shots + "/prompt.png", "1590:" + shots + "/level_02.png"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string& out = run.out;
    const size_t debriefing = out.find("Game state changed to `Debriefing`");
    ASSERT_NE(debriefing, std::string::npos) << out;
    const size_t loading = out.find("Game state changed to `Loading`", debriefing);
    ASSERT_NE(loading, std::string::npos) << out;
    EXPECT_NE(out.find("Show on `debriefeing_continue` place.", debriefing), std::string::npos) << out;
    EXPECT_NE(out.find("Game state changed to `Gameplay`", loading), std::string::npos) << out;
    EXPECT_NE(out.find("Run started on level 1", loading), std::string::npos) << "Level_02 is level 1\n" << out;
    EXPECT_EQ(out.find("Game state changed to `Lobby`", debriefing), std::string::npos) << out;
    const std::string journal = Testing::ReadTextFile(dir.Path() + "/journal.json");
    EXPECT_NE(journal.find(R"("progression01":"chapter_1","progression02":"level_2","progression03":"progress")"), std::string::npos)
        << journal;
    EXPECT_EQ(run.err.find("ERROR"), std::string::npos) << run.err;
    for (const char* name : {"debriefing", "prompt", "level_02"})
        EXPECT_TRUE(Platform::PngFile::Read(shots + "/" + name + ".png").has_value()) << name;
    std::cout << "screenshots: " << shots << "/{debriefing,prompt,level_02}.png\n";
}

// The same in a (virtual) X window with xdotool: Escape pauses and resumes; then D and jumps to
// the exit, a click on the debriefing screen's Continue, Return at the prompt, and Level_02 plays.
TEST(LevelFlowProcess, InAWindowThePauseAndTheContinueIntoLevel02) {
    TESTING_NEED_DISPLAY();
    Testing::TempDir dir;
    const std::string prefs = Testing::WriteConsentedPrefs(dir.Path());
    const std::string log = dir.Path() + "/out.txt";
    Testing::WindowRun game = Testing::Level01AtItsExitInAWindow(prefs, log);
    const std::string window = game.Window();
    ASSERT_FALSE(window.empty()) << game.Problem();
    ASSERT_TRUE(Testing::WaitForText(log, "Game state changed to `Gameplay`", 1, 180.0)) << Testing::ReadTextFile(log);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const std::string shots = ShotsDir();
    Testing::Xdo({"key", "--window", window, "Escape"});
    ASSERT_TRUE(Testing::WaitForText(log, "Game state changed to `Pause`", 1, 30.0)) << Testing::ReadTextFile(log);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    (void)Testing::RunProcess({"import", "-window", window, shots + "/window_paused.png"}, 20.0);
    Testing::Xdo({"key", "--window", window, "Escape"});
    ASSERT_TRUE(Testing::WaitForText(log, "Game state changed to `Gameplay`", 2, 30.0)) << Testing::ReadTextFile(log);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(Testing::WalkToTheExitInAWindow(window, log)) << Testing::ReadTextFile(log);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    (void)Testing::RunProcess({"import", "-window", window, shots + "/window_debriefing.png"}, 20.0);
    // Continue, the top button of the column above the window's centre.
    Testing::ClickUntilLogged(window, 640, 190, log, "Game state changed to `Loading`");
    ASSERT_TRUE(Testing::WaitForText(log, "Tap to start shown", 1, 60.0)) << Testing::ReadTextFile(log);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Testing::Xdo({"key", "--window", window, "Return"});
    ASSERT_TRUE(Testing::WaitForText(log, "Game state changed to `Gameplay`", 3, 30.0)) << Testing::ReadTextFile(log);
    EXPECT_TRUE(Testing::WaitForText(log, "Run started on level 1", 1, 30.0)) << "Level_02 is level 1\n" << Testing::ReadTextFile(log);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    (void)Testing::RunProcess({"import", "-window", window, shots + "/window_level_02.png"}, 20.0);
    std::cout << "screenshots: " << shots << "/window_{paused,debriefing,level_02}.png\n";
}
