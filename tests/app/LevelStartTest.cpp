#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/ImageCompare.h"
#include "platform/render/PngFile.h"
#include "tests/app/GoldenFrames.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowRun.h"

namespace {

using Platform::Image;

constexpr int kLobbyFrame = 300; // the lobby is up
constexpr int kClickFrame = 310; // "Play" pressed
constexpr int kLevelFrame = 527; // Level_01 in, the cover gone and the curtain open

// Distinct colours in a band of rows (y from the top, as the PNG stores them).
size_t ColoursInRows(const Image& aImage, int aFromRow, int aToRow) {
    std::set<uint32_t> colours;
    for (int y = aFromRow; y < aToRow; y += 2) {
        for (int x = 0; x < aImage.Width; x += 2) {
            const uint8_t* p = aImage.At(x, y);
            colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
        }
    }
    return colours.size();
}

using Testing::ExpectGoldenFrame;

struct PlayRun {
    Testing::ProcessResult result;
    std::optional<Image> lobby;
    std::optional<Image> level;
    std::vector<std::optional<Image>> later; // at aLaterShots
};

// The game at 1280x720 with consent stored, "Play" clicked by script and, with aTap, a key at the
// tap-to-start prompt; screenshots of the lobby and of the level, then aKeys (more script lines)
// and screenshots at aLaterShots.
PlayRun PlayFirstLevel(const std::string& aDir, bool aHeadless, const std::string& aKeys = "", const std::vector<int>& aLaterShots = {},
                       bool aTap = true) {
    const std::string prefs = Testing::WriteConsentedPrefs(aDir);
    const std::string script = aDir + "/play.txt";
    std::ofstream(script) << (aTap ? Testing::PlayAndTapLines(kClickFrame) : Testing::PlayClickLines(kClickFrame)) << aKeys;
    const std::string lobbyShot = aDir + "/lobby.png";
    const std::string levelShot = aDir + "/level.png";
    std::vector<std::string> command = {Testing::VexmireBinary()};
    if (aHeadless) {
        command.insert(command.end(), {"--headless", "--render-all"}); // every frame drawn, as in a window
    }
    const int frames = aLaterShots.empty() ? kLevelFrame + 1 : aLaterShots.back() + 1;
    std::vector<std::string> options = {"--fixed-dt",      "0.0166667",
                                        "--window",        "1280x720",
                                        "--frames",        std::to_string(frames),
                                        "--input-script",  script,
                                        "--screenshot-at", std::to_string(kLobbyFrame) + ":" + lobbyShot,
                                        "--screenshot-at", std::to_string(kLevelFrame) + ":" + levelShot,
                                        "--prefs-dir",     prefs,
                                        "--data-root",     Testing::SourceDir() + "/data"};
    for (int frame : aLaterShots) {
        options.push_back("--screenshot-at");
        options.push_back(std::to_string(frame) + ":" + aDir + "/later_" + std::to_string(frame) + ".png");
    }
    command.insert(command.end(), options.begin(), options.end());
    PlayRun run;
    run.result = Testing::RunProcess(command, 240.0, aHeadless ? std::vector<std::string>{} : Testing::WindowRunEnvironment());
    run.lobby = Platform::PngFile::Read(lobbyShot);
    run.level = Platform::PngFile::Read(levelShot);
    for (int frame : aLaterShots)
        run.later.push_back(Platform::PngFile::Read(aDir + "/later_" + std::to_string(frame) + ".png"));
    return run;
}

} // namespace

// The headless game at 1280x720 with consent stored: the menu scene's art stands behind the
// lobby, a click on "Play" starts Level_01, and the level shows its ground and crates.
TEST(LevelStart, PlayInTheLobbyStartsTheFirstLevel) {
    Testing::TempDir dir;
    const PlayRun run = PlayFirstLevel(dir.Path(), true);
    const Testing::ProcessResult& result = run.result;
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    const size_t lobby = result.out.find("Lobby shown");
    const size_t gameplay = result.out.find("Game state changed to `Gameplay`");
    ASSERT_NE(lobby, std::string::npos) << result.out;
    ASSERT_NE(gameplay, std::string::npos) << result.out;
    EXPECT_LT(lobby, gameplay);
    // The level's run is counted from its start: the tracker's timer runs from here.
    const size_t runStart = result.out.find("Run started on level 0 with 0 money held");
    ASSERT_NE(runStart, std::string::npos) << result.out;
    EXPECT_GT(runStart, gameplay);

    const std::optional<Image>& lobbyFrame = run.lobby;
    const std::optional<Image>& levelFrame = run.level;
    ASSERT_TRUE(lobbyFrame.has_value());
    ASSERT_TRUE(levelFrame.has_value());
    ASSERT_EQ(lobbyFrame->Width, 1280);
    // Between the lowest buttons (their bottom edge 475 px from the top) and the bottom edge: hills,
    // ground and figures, not the camera's background colour.
    EXPECT_GT(ColoursInRows(*lobbyFrame, 480, 720), 20u);
    // Level_01: the middle crate of the lower row stands 0.5 units above the ground at x = 2; the
    // view is 6 units high, 120 px a unit. Crate wood is red before green before blue, and the
    // ground below differs from the sky above.
    const uint8_t* crate = levelFrame->At(640 + 2 * 120, 360 - 60);
    EXPECT_GT(crate[0], crate[1]);
    EXPECT_GT(crate[1], crate[2]);
    const uint8_t* ground = levelFrame->At(640, 360 + 240);
    const uint8_t* sky = levelFrame->At(640, 30);
    EXPECT_GT(ground[0], ground[2]);
    EXPECT_GT(std::abs(int(ground[2]) - int(sky[2])), 40);

    ExpectGoldenFrame(*lobbyFrame, "lobby_intro");
    ExpectGoldenFrame(*levelFrame, "level_01");
}

// The same click in a (virtual) X window: the level's frame is the headless golden.
TEST(LevelStart, InAWindowPlayStartsTheFirstLevelAsHeadless) {
    TESTING_NEED_DISPLAY();
    Testing::TempDir dir;
    const PlayRun run = PlayFirstLevel(dir.Path(), false);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    EXPECT_NE(run.result.out.find("Game state changed to `Gameplay`"), std::string::npos) << run.result.out;
    ASSERT_TRUE(run.level.has_value());
    ExpectGoldenFrame(*run.level, "level_01");
}

namespace {

// The hero's walk through Level_01's door section: left to the wall's button (its pointer
// opens) and the action key, on to the door's button (the pointers swap) and the key again, then
// left through the opened door and the switched-off wall.
constexpr const char* kDoorWalk = "547 key down A\n561 key up A\n587 key down E\n590 key up E\n"
                                  "607 key down A\n629 key up A\n647 key down E\n650 key up E\n"
                                  "687 key down A\n847 key up A\n";
constexpr int kWallButtonOpen = 582; // the hero beside the wall's button, its pointer open
constexpr int kSwapped = 639;        // the wall's button pressed, the door's button's pointer open
constexpr int kDoorOpen = 707;       // the door open, its indicator and the light lit
constexpr int kThrough = 877;        // the hero past the door and the wall

bool IsGreenButton(const uint8_t* aP) { return aP[1] > aP[0] + 40 && aP[1] > 120 && aP[2] < 140; }
bool IsRedButton(const uint8_t* aP) { return aP[0] > 140 && aP[1] < 90; }
// An open pointer's arrow is green-yellow, an idle one's warm yellow.
bool IsOpenPointer(const uint8_t* aP) { return aP[1] > aP[0] + 30 && aP[1] > 190 && aP[2] < 125; }
bool IsIdlePointer(const uint8_t* aP) { return aP[0] > 190 && aP[1] > 180 && aP[1] <= aP[0] && aP[2] < 125; }
bool IsLitLamp(const uint8_t* aP) { return aP[0] > 180 && aP[1] > 150 && aP[2] + 50 < aP[0]; }
bool IsWall(const uint8_t* aP) { return aP[2] > 200 && aP[0] > 70 && aP[0] < 130; }
bool IsCoat(const uint8_t* aP) { return aP[2] > aP[0] + 60 && aP[2] > 150 && aP[0] < 70; }

// The runs of columns of one row that match aTest.
std::vector<std::pair<int, int>> Runs(const Image& aFrame, int aRow, bool (*aTest)(const uint8_t*)) {
    std::vector<std::pair<int, int>> runs;
    int start = -1;
    for (int x = 0; x <= aFrame.Width; ++x) {
        const bool match = x < aFrame.Width && aTest(aFrame.At(x, aRow));
        if (match && start < 0)
            start = x;
        if (!match && start >= 0) {
            if (x - start >= 4)
                runs.emplace_back(start, x);
            start = -1;
        }
    }
    return runs;
}

int Count(const Image& aFrame, int aFromRow, int aToRow, bool (*aTest)(const uint8_t*)) {
    int count = 0;
    for (int y = aFromRow; y < aToRow; ++y) {
        for (int x = 0; x < aFrame.Width; ++x)
            count += aTest(aFrame.At(x, y)) ? 1 : 0;
    }
    return count;
}

} // namespace

// Buttons stand 1 unit up (row 240 while the camera is level), their pointers 0.6 above them.
TEST(LevelStart, TheHeroUsesTheButtonsByTheirPointersAndWalksThroughTheDoorAndTheWall) {
    Testing::TempDir dir;
    const PlayRun run = PlayFirstLevel(dir.Path(), true, kDoorWalk, {kWallButtonOpen, kSwapped, kDoorOpen, kThrough});
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    // The pointers, the buttons' clicks and the door's sounds all come from their pools.
    EXPECT_EQ(run.result.out.find("in the pool!"), std::string::npos) << run.result.out;
    EXPECT_EQ(run.result.err.find("in the pool!"), std::string::npos) << run.result.err;
    ASSERT_TRUE(run.level.has_value());
    for (const auto& frame : run.later)
        ASSERT_TRUE(frame.has_value());
    const Image& start = *run.level;
    const Image& near = *run.later[0];
    const Image& swapped = *run.later[1];
    const Image& open = *run.later[2];
    const Image& through = *run.later[3];
    // At the start both buttons are off with an idle pointer each; the door's lamps are dark.
    EXPECT_EQ(Runs(start, 240, IsRedButton).size(), 2u);
    EXPECT_EQ(Runs(start, 160, IsIdlePointer).size(), 2u);
    EXPECT_EQ(Count(start, 150, 200, IsOpenPointer), 0);
    EXPECT_EQ(Count(start, 10, 140, IsLitLamp), 0);
    // Beside the wall's button: one pointer open (the right one), one idle.
    const auto nearOpen = Runs(near, 160, IsOpenPointer);
    const auto nearIdle = Runs(near, 160, IsIdlePointer);
    ASSERT_EQ(nearOpen.size(), 1u);
    ASSERT_EQ(nearIdle.size(), 1u);
    EXPECT_GT(nearOpen[0].first, nearIdle[0].first);
    // Walked on: the wall's button is on (green), its pointer back and idle after its cooldown; the
    // door's button's pointer is the open one, to the left.
    const auto swappedGreen = Runs(swapped, 240, IsGreenButton);
    const auto swappedOpen = Runs(swapped, 160, IsOpenPointer);
    ASSERT_EQ(swappedGreen.size(), 1u);
    ASSERT_EQ(swappedOpen.size(), 1u);
    EXPECT_LT(swappedOpen[0].second, swappedGreen[0].first);
    // Both buttons on, the indicator and the light lit.
    EXPECT_EQ(Runs(open, 240, IsGreenButton).size(), 2u);
    EXPECT_GT(Count(open, 10, 140, IsLitLamp), 2000);
    // The hero stands left of the switched-off wall.
    const auto wall = Runs(through, 100, IsWall);
    const auto coat = Runs(through, 210, IsCoat);
    ASSERT_EQ(wall.size(), 1u);
    ASSERT_FALSE(coat.empty());
    EXPECT_LT(coat.back().second, wall[0].first);
    ExpectGoldenFrame(start, "level_01");
    ExpectGoldenFrame(swapped, "level_01_pointers_swap");
    ExpectGoldenFrame(open, "level_01_door_open");
    ExpectGoldenFrame(through, "level_01_hero_through");
}

// The same walk in a (virtual) X window draws the headless frames.
TEST(LevelStart, InAWindowTheHeroOpensTheDoorAsHeadless) {
    TESTING_NEED_DISPLAY();
    Testing::TempDir dir;
    const PlayRun run = PlayFirstLevel(dir.Path(), false, kDoorWalk, {kSwapped, kDoorOpen});
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    ASSERT_TRUE(run.later[0].has_value() && run.later[1].has_value());
    ExpectGoldenFrame(*run.later[0], "level_01_pointers_swap");
    ExpectGoldenFrame(*run.later[1], "level_01_door_open");
}

// After Play the hero stands idle at "spawn_point" with the camera on him, the rig dressed in all
// its slots and in his kit's suit, helmet and pistol with its laser sight; the keys walk him right
// onto the step and jump him. Dust rises at his feet as he walks, as he jumps off and as he lands.
TEST(LevelStart, TheHeroEntersAtTheSpawnPointAndWalksAndJumpsOnTheKeys) {
    Testing::TempDir dir;
    const std::string keys = "547 key down D\n647 key up D\n667 key down Space\n671 key up Space\n";
    const PlayRun run = PlayFirstLevel(dir.Path(), true, keys, {627, 687, 745});
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    EXPECT_EQ(run.result.out.find("Can't find the slot"), std::string::npos) << run.result.out;
    EXPECT_EQ(run.result.err.find("Can't find the slot"), std::string::npos) << run.result.err;
    ASSERT_TRUE(run.level.has_value());
    ASSERT_EQ(run.later.size(), 3u);
    ASSERT_TRUE(run.later[0].has_value() && run.later[1].has_value() && run.later[2].has_value());
    // The camera centres the hero: the green suit of his kit stands in the middle column above the ground line.
    const uint8_t* coat = run.level->At(640, 360 - 150);
    EXPECT_GT(coat[1], coat[0] + 10) << int(coat[0]) << " " << int(coat[1]) << " " << int(coat[2]);
    EXPECT_GT(coat[1], coat[2]) << int(coat[0]) << " " << int(coat[1]) << " " << int(coat[2]);
    ExpectGoldenFrame(*run.level, "level_01");
    ExpectGoldenFrame(*run.later[0], "level_01_hero_walks");
    ExpectGoldenFrame(*run.later[1], "level_01_hero_jumps");
    ExpectGoldenFrame(*run.later[2], "level_01_hero_lands");
}
