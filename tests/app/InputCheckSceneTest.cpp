// The game's input services in the real executable: a key reaches its mapped action, scripted
// (headless) and typed into a real window.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/TestSupport.h"
#include "tests/support/WindowRun.h"

namespace {

TEST(InputCheckScene, ScriptedKeysAndGamepadReachTheirActions) {
    Testing::TempDir dir;
    const std::string script = dir.Path() + "/input.txt";
    std::ofstream(script) << "2 key down Space\n3 key up Space\n4 key down J\n5 key up J\n"
                             "6 connect 1 \"Wireless Pad\" 030000005e040000e002000000000000\n"
                             "8 pad 1 button down X\n9 pad 1 button up X\n12 disconnect 1\n";
    const auto run =
        Testing::RunProcess({Testing::VexmireBinary(), "--headless", "--test-scene", "input", "--frames", "16", "--input-script", script,
                             "--prefs-dir", dir.Path(), "--data-root", Testing::SourceDir() + "/data"},
                            60.0);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string all = run.out + run.err;
    EXPECT_NE(all.find("Action `Jump` down on Keyboard, glyph key_space"), std::string::npos) << all;
    EXPECT_NE(all.find("Action `Fire` down on Keyboard, glyph key_j"), std::string::npos) << all;
    EXPECT_NE(all.find("Gamepad `Wireless Gamepad` Connected!"), std::string::npos) << all;
    EXPECT_NE(all.find("Input kind Gamepad"), std::string::npos) << all;
    EXPECT_NE(all.find("Action `Reload` down on Joystick, glyph pad_x"), std::string::npos) << all;
    EXPECT_NE(all.find("Gamepad `Wireless Gamepad` Disconnected!"), std::string::npos) << all;
    EXPECT_NE(all.find("Input kind KeyboardAndMouse"), std::string::npos) << all;
}

// A key typed into the real (virtual) X window reaches the action it is mapped to.
TEST(InputCheckScene, AKeyTypedIntoTheWindowReachesItsAction) {
    TESTING_NEED_DISPLAY();
    Testing::TempDir dir;
    const std::string log = dir.Path() + "/out.txt";
    // A small window in the screen's far corner, clear of the other window tests' windows.
    Testing::WindowRun game({"--test-scene", "input", "--window", "160x90", "--frames", "420", "--prefs-dir", dir.Path(), "--data-root",
                             Testing::SourceDir() + "/data"},
                            log, 1100, 600);
    const std::string window = game.Window();
    ASSERT_FALSE(window.empty()) << game.Problem();
    std::this_thread::sleep_for(std::chrono::milliseconds(800)); // the scene is built
    const auto typed = Testing::RunProcess({"xdotool", "windowfocus", "--sync", window, "key", "--delay", "120", "space", "j"}, 10.0);
    ASSERT_EQ(typed.exitCode, 0) << typed.err;
    EXPECT_EQ(game.Wait(60.0), 0) << Testing::ReadTextFile(log);
    const std::string output = Testing::ReadTextFile(log);
    EXPECT_NE(output.find("Action `Jump` down on Keyboard, glyph key_space"), std::string::npos) << output;
    EXPECT_NE(output.find("Action `Fire` down on Keyboard, glyph key_j"), std::string::npos) << output;
}

} // namespace
