// The controls editors in the real executable: a key rebound in the keyboard editor is stored and
// moves the hero in a later run; a touch control moved in the layout editor on a handheld is stored
// and stands there in the level; the editors draw the same in a window as headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/ImageCompare.h"
#include "platform/render/PngFile.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowRun.h"

namespace {

using Platform::Image;

// The lobby is up well before frame 300; each screen is in 0.3 s after its button and has slid in
// 0.55 s later.
constexpr int kSettings = 300;
constexpr int kTab = 380;
constexpr int kEditor = 440;
constexpr int kEditorShot = 510;
constexpr int kRow = 520;
constexpr int kKey = 600;
constexpr int kPopupShot = 560;
constexpr int kClose = 680;

// Where the screenshots of these runs are kept for a look after the test.
std::string ShotsDir() {
    const std::string dir = ::testing::TempDir() + "controls_editors";
    std::filesystem::create_directories(dir);
    return dir;
}

struct GameRun {
    Testing::ProcessResult result;
    nlohmann::json prefs; // the store's document after the run
    std::vector<std::optional<Image>> shots;
};

// A run of the game with aScript, screenshots at aShots (named aName_<frame>.png in ShotsDir()).
GameRun RunGame(const std::string& aDir, const std::string& aName, const std::string& aPrefs, const std::string& aScript, int aFrames,
                const std::vector<int>& aShots, bool aHeadless, const std::vector<std::string>& aExtra = {}, bool aRenderAll = true) {
    const std::string script = aDir + "/" + aName + ".txt";
    std::ofstream(script) << aScript;
    std::vector<std::string> command = {Testing::VexmireBinary()};
    if (aHeadless)
        command.push_back("--headless");
    if (aHeadless && aRenderAll)
        command.push_back("--render-all"); // every frame drawn, as in a window
    command.insert(command.end(), aExtra.begin(), aExtra.end());
    command.insert(command.end(), {"--language", "English", "--seed", "11", "--fixed-dt", "0.0166667", "--window", "1280x720", "--frames",
                                   std::to_string(aFrames), "--input-script", script, "--prefs-dir", aPrefs, "--data-root",
                                   Testing::SourceDir() + "/data"});
    std::vector<std::string> paths;
    for (int frame : aShots) {
        paths.push_back(ShotsDir() + "/" + aName + "_" + std::to_string(frame) + ".png");
        command.insert(command.end(), {"--screenshot-at", std::to_string(frame) + ":" + paths.back()});
    }
    GameRun run;
    run.result = Testing::RunProcess(command, 300.0, aHeadless ? std::vector<std::string>{} : Testing::WindowRunEnvironment());
    run.prefs = nlohmann::json::parse(Testing::ReadTextFile(aPrefs + "/prefs.json"), nullptr, false);
    for (const std::string& path : paths)
        run.shots.push_back(Platform::PngFile::Read(path));
    return run;
}

// The bindings stored under aKey: action name to element name (the last binding of each action).
std::vector<std::pair<std::string, std::string>> StoredBindings(const nlohmann::json& aPrefs, const char* aKey) {
    std::vector<std::pair<std::string, std::string>> bindings;
    if (!aPrefs.is_object() || !aPrefs["values"].contains(aKey))
        return bindings;
    const auto document = nlohmann::json::parse(aPrefs["values"][aKey].value("value", std::string()), nullptr, false);
    if (!document.is_object() || !document.contains("bindings"))
        return bindings;
    for (const auto& binding : document["bindings"])
        bindings.emplace_back(binding.value("action", ""), binding.value("element", ""));
    return bindings;
}

std::string BoundTo(const std::vector<std::pair<std::string, std::string>>& aBindings, const std::string& aAction) {
    std::string element;
    for (const auto& [action, bound] : aBindings) {
        if (action == aAction)
            element = bound;
    }
    return element;
}

// Lobby, "settings", the desktop controls tab, "[Desktop] Edit Controls", the Jump row, K, Close.
std::string RebindJumpLines() {
    return std::to_string(kSettings) + " click settings\n" + std::to_string(kTab) + " click DesktopControlsTab\n" +
           std::to_string(kEditor) + " click DesktopEditControls\n" + std::to_string(kRow) + " click \"Jump [Keyboard]\"\n" +
           std::to_string(kKey) + " key down K\n" + std::to_string(kKey + 3) + " key up K\n" + std::to_string(kClose) + " click Close\n";
}

// Level_01 started by `--level` with aPrefs, aKey pressed at 430; frames just before and 16 frames
// after. No frame but those is drawn.
constexpr int kJumpKey = 430;
GameRun JumpRun(const std::string& aDir, const std::string& aName, const std::string& aPrefs, const std::string& aKey) {
    const std::string keys =
        std::to_string(kJumpKey) + " key down " + aKey + "\n" + std::to_string(kJumpKey + 4) + " key up " + aKey + "\n";
    return RunGame(aDir, aName, aPrefs, keys, kJumpKey + 17, {kJumpKey - 1, kJumpKey + 16}, true, {"--level", "Level_01"}, false);
}

// The keyboard editor's run; the store it leaves behind is in aDir/<aName>/prefs.
GameRun RebindRun(const std::string& aDir, const std::string& aName, const std::vector<int>& aShots, bool aRenderAll) {
    const std::string prefs = Testing::WriteConsentedPrefs(aDir + "/" + aName);
    return RunGame(aDir, aName, prefs, RebindJumpLines(), kClose + 30, aShots, true, {}, aRenderAll);
}

TEST(ControlsEditorsProcess, JumpReboundToKInTheKeyboardEditorIsStoredAndALaterRunJumpsOnK) {
    Testing::TempDir dir;
    const GameRun edit = RebindRun(dir.Path(), "rebind", {kEditorShot, kPopupShot, kClose - 10}, true);
    const std::string prefs = dir.Path() + "/rebind/prefs";
    ASSERT_EQ(edit.result.exitCode, 0) << edit.result.out << edit.result.err;
    EXPECT_EQ(edit.result.err.find("no active widget"), std::string::npos) << edit.result.err;
    const auto bindings = StoredBindings(edit.prefs, "input_map_Keyboard_Infantry");
    EXPECT_EQ(BoundTo(bindings, "Jump"), "K") << Testing::ReadTextFile(prefs + "/prefs.json");
    EXPECT_EQ(BoundTo(bindings, "Fire"), "J") << "the other keys stay";
    for (const auto& shot : edit.shots)
        ASSERT_TRUE(shot.has_value());

    // The later run reads the store: K is Jump, Space is nothing any more.
    const std::string script = dir.Path() + "/scene.txt";
    std::ofstream(script) << "2 key down K\n3 key up K\n5 key down Space\n6 key up Space\n";
    const Testing::ProcessResult scene =
        Testing::RunProcess({Testing::VexmireBinary(), "--headless", "--test-scene", "input", "--frames", "12", "--input-script", script,
                             "--prefs-dir", prefs, "--data-root", Testing::SourceDir() + "/data"},
                            60.0);
    ASSERT_EQ(scene.exitCode, 0) << scene.err;
    const std::string all = scene.out + scene.err;
    EXPECT_NE(all.find("Action `Jump` down on Keyboard, glyph key_k"), std::string::npos) << all;
    EXPECT_EQ(all.find("glyph key_space"), std::string::npos) << all;
    std::cout << "screenshots: " << ShotsDir() << "/rebind_*.png\n";
}

// In Level_01 the hero jumps on K with the editor's store as he does on Space with the default one.
TEST(ControlsEditorsProcess, WithTheReboundStoreTheHeroJumpsOnKInTheLevel) {
    Testing::TempDir dir;
    const GameRun edit = RebindRun(dir.Path(), "store", {}, false);
    ASSERT_EQ(edit.result.exitCode, 0) << edit.result.out << edit.result.err;
    ASSERT_EQ(BoundTo(StoredBindings(edit.prefs, "input_map_Keyboard_Infantry"), "Jump"), "K");
    // The two level runs at once.
    auto onKRun = std::async(std::launch::async, [&] { return JumpRun(dir.Path(), "jump_k", dir.Path() + "/store/prefs", "K"); });
    const GameRun onSpace = JumpRun(dir.Path(), "jump_space", Testing::WriteConsentedPrefs(dir.Path() + "/fresh"), "Space");
    const GameRun onK = onKRun.get();
    ASSERT_EQ(onK.result.exitCode, 0) << onK.result.out << onK.result.err;
    ASSERT_EQ(onSpace.result.exitCode, 0) << onSpace.result.out << onSpace.result.err;
    ASSERT_TRUE(onK.shots[0] && onK.shots[1] && onSpace.shots[0] && onSpace.shots[1]);
    const auto same = Platform::CompareImages(*onK.shots[1], *onSpace.shots[1], 10);
    EXPECT_TRUE(same.Matches) << same.Describe();
    EXPECT_GT(Platform::CompareImages(*onK.shots[0], *onK.shots[1], 10).MismatchedPixels, 1500) << "he left the ground";
    std::cout << "screenshots: " << ShotsDir() << "/jump_{k,space}_*.png\n";
}

// The touch editor on a handheld: the right fire button dragged up and left and made larger, then
// Close twice; the record holds it, and the level's touch controls show it there.
constexpr int kTouchDown = 520;
std::string MoveFireLines() {
    // Touch coordinates count from the bottom left; the button stands at (1097, 422) there.
    return std::to_string(kSettings) + " tap settings\n" + std::to_string(kTab) + " tap MobileControlsTab\n" + std::to_string(kEditor) +
           " tap MobileEditControls\n" + std::to_string(kTouchDown) + " touch down 2 1097 422\n" + std::to_string(kTouchDown + 2) +
           " touch move 2 1080 440\n" + std::to_string(kTouchDown + 4) + " touch move 2 1040 480\n" + std::to_string(kTouchDown + 6) +
           " touch move 2 1000 520\n" + std::to_string(kTouchDown + 8) + " touch up 2\n" + std::to_string(kTouchDown + 40) + " tap Plus\n" +
           std::to_string(kTouchDown + 60) + " tap Close\n" + std::to_string(kTouchDown + 140) + " tap Close\n";
}

// Reddish pixels (the fire icon) in the 40-pixel box around (aX, aY), counted from the top left.
int FireIconPixels(const Image& aImage, int aX, int aY) {
    int count = 0;
    for (int y = aY - 20; y < aY + 20; ++y) {
        for (int x = aX - 20; x < aX + 20; ++x) {
            const uint8_t* p = aImage.At(x, y);
            if (p[0] > 200 && p[1] < 140 && p[2] < 120)
                ++count;
        }
    }
    return count;
}

TEST(ControlsEditorsProcess, ATouchControlMovedInTheLayoutEditorOnAHandheldIsStoredAndStandsThereInTheLevel) {
    Testing::TempDir dir;
    const std::string prefs = Testing::WriteConsentedPrefs(dir.Path());
    // Touch input on the handheld; after the editor and the settings, the first level from its card.
    const int play = kTouchDown + 220;
    const int tap = play + Testing::kTapAfterPlayFrames;
    const std::string script = MoveFireLines() + std::to_string(play) + " tap CardButton\n" + std::to_string(tap) +
                               " touch down 1 640 360\n" + std::to_string(tap + 1) + " touch up 1\n";
    const int level = tap + 300;
    const GameRun run = RunGame(dir.Path(), "touch", prefs, script, level + 1, {kTouchDown + 50, level}, true, {"--device", "handheld"});
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    EXPECT_EQ(run.result.err.find("no active widget"), std::string::npos) << run.result.err;
    ASSERT_TRUE(run.prefs["values"].contains("settings_slot_0"));
    const auto record = nlohmann::json::parse(run.prefs["values"]["settings_slot_0"].value("value", std::string()), nullptr, false);
    ASSERT_TRUE(record.is_object());
    EXPECT_EQ(record["input_theme"], 0);
    // Dragged 97 pixels left and 98 up: the UI and the screen are 1280 wide, so as many units.
    EXPECT_EQ(record["scheme_01_buttons_x"][1], 48 - 97);
    EXPECT_EQ(record["scheme_01_buttons_y"][1], 211 + 98);
    EXPECT_EQ(record["scheme_01_buttons_scale"][1], "1.25");
    ASSERT_TRUE(run.shots[0] && run.shots[1]);
    // In the level the fire button stands where it was put (PNG rows from the top).
    EXPECT_GT(FireIconPixels(*run.shots[1], 1000, 720 - 520), 40);
    EXPECT_LT(FireIconPixels(*run.shots[1], 1097, 720 - 422), 10);
    std::cout << "screenshots: " << ShotsDir() << "/touch_*.png\n";
}

// Each editor and the capture popup in a window draw what they draw headless.
struct WindowCase {
    const char* name;
    std::string script;
    std::vector<int> shots;
    std::vector<std::string> extra;
};

std::vector<WindowCase> WindowCases() {
    const std::string pad = "200 connect 1 \"Wireless Pad\" 030000005e040000e002000000000000\n330 pad 1 button down X\n"
                            "331 pad 1 button up X\n";
    return {
        {"keyboard", RebindJumpLines(), {kEditorShot, kPopupShot, kClose - 10}, {}},
        {"gamepad",
         pad + std::to_string(kSettings) + " click settings\n" + std::to_string(kTab) + " click GamepadControlsTab\n" +
             std::to_string(kEditor) + " click GamepadEditControls\n",
         {kEditorShot},
         {}},
        {"touch", MoveFireLines(), {kTouchDown + 50}, {"--device", "handheld"}},
    };
}

class ControlsEditorsWindow : public ::testing::TestWithParam<int> {};

TEST_P(ControlsEditorsWindow, TheEditorLooksTheSameInAWindow) {
    TESTING_NEED_DISPLAY();
    Testing::TempDir dir;
    const WindowCase c = WindowCases().at(static_cast<size_t>(GetParam()));
    const int frames = c.shots.back() + 2;
    // Both runs at once.
    auto headlessRun = std::async(std::launch::async, [&] {
        return RunGame(dir.Path(), std::string(c.name) + "_headless", Testing::WriteConsentedPrefs(dir.Path() + "/h"), c.script, frames,
                       c.shots, true, c.extra);
    });
    const GameRun window = RunGame(dir.Path(), std::string(c.name) + "_window", Testing::WriteConsentedPrefs(dir.Path() + "/w"), c.script,
                                   frames, c.shots, false, c.extra);
    const GameRun headless = headlessRun.get();
    ASSERT_EQ(headless.result.exitCode, 0) << headless.result.out << headless.result.err;
    ASSERT_EQ(window.result.exitCode, 0) << window.result.out << window.result.err;
    for (size_t i = 0; i < c.shots.size(); ++i) {
        ASSERT_TRUE(headless.shots[i] && window.shots[i]) << c.name << " " << c.shots[i];
        const auto result = Platform::CompareImages(*window.shots[i], *headless.shots[i], 10);
        EXPECT_TRUE(result.Matches) << c.name << " " << c.shots[i] << ": " << result.Describe();
    }
    std::cout << "screenshots: " << ShotsDir() << "/" << c.name << "_window_*.png\n";
}

INSTANTIATE_TEST_SUITE_P(KeyboardGamepadTouch, ControlsEditorsWindow, ::testing::Values(0, 1, 2));

} // namespace
