#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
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
constexpr int kLevelFrame = 480; // Level_01 in, the cover gone and the curtain open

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

// The game at 1280x720 with consent stored, "Play" clicked by script; screenshots of the lobby
// and of the level, then aKeys (more script lines) and screenshots at aLaterShots.
PlayRun PlayFirstLevel(const std::string& aDir, bool aHeadless, const std::string& aKeys = "", const std::vector<int>& aLaterShots = {}) {
    const std::string prefs = Testing::WriteConsentedPrefs(aDir);
    const std::string script = aDir + "/play.txt";
    // "Play" sits 40 px above the middle of the 720-pixel UI root.
    std::ofstream(script) << kClickFrame - 2 << " mouse move 640 400\n"
                          << kClickFrame << " mouse down left\n"
                          << kClickFrame + 2 << " mouse up left\n"
                          << aKeys;
    const std::string lobbyShot = aDir + "/lobby.png";
    const std::string levelShot = aDir + "/level.png";
    std::vector<std::string> command = {Testing::VexmireBinary()};
    if (aHeadless) {
        command.push_back("--headless");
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

// Level_01's door section, pressed by its clock 3 s in: at first the buttons are red, the door
// shut, its indicator and the light dark; then the first button is green, the door's leaf has
// slid up out of its frame, the indicator and the light are lit; then the second button is green too.
TEST(LevelStart, TheClockPressesTheButtonAndTheDoorOpensWithItsIndicatorAndTheLight) {
    Testing::TempDir dir;
    constexpr int kPressed = 600; // the first button pressed, the door on its way
    constexpr int kOpen = 700;    // the door open, the second button pressed
    const PlayRun run = PlayFirstLevel(dir.Path(), true, "", {kPressed, kOpen});
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    ASSERT_TRUE(run.level.has_value());
    ASSERT_TRUE(run.later[0].has_value() && run.later[1].has_value());
    // 120 px a unit, the view centred on the origin: world (x, y) is pixel (640 + 120 x, 360 - 120 y).
    auto at = [](const Image& aFrame, float aX, float aY) {
        return aFrame.At(static_cast<int>(640 + 120 * aX), static_cast<int>(360 - 120 * aY));
    };
    auto green = [&](const Image& aFrame, float aX) { return at(aFrame, aX, 1.0f)[1] > at(aFrame, aX, 1.0f)[0] + 40; };
    auto lit = [&](const Image& aFrame, float aX, float aY) { return at(aFrame, aX, aY)[0] > 150; };
    auto leaf = [&](const Image& aFrame) { return at(aFrame, -1.0f, 1.0f)[0] > 90; }; // the leaf's grey, not the frame's navy
    const Image& shut = *run.level;
    const Image& pressed = *run.later[0];
    const Image& open = *run.later[1];
    EXPECT_FALSE(green(shut, -3.2f));
    EXPECT_FALSE(green(shut, -2.5f));
    EXPECT_TRUE(leaf(shut));
    EXPECT_FALSE(lit(shut, 0.1f, 2.6f));
    EXPECT_FALSE(lit(shut, 1.2f, 2.2f));
    EXPECT_TRUE(green(pressed, -3.2f));
    EXPECT_FALSE(green(pressed, -2.5f));
    EXPECT_TRUE(lit(pressed, 1.2f, 2.2f));
    EXPECT_TRUE(green(open, -2.5f));
    EXPECT_FALSE(leaf(open));
    EXPECT_TRUE(lit(open, 1.2f, 2.2f));
    EXPECT_TRUE(lit(open, 0.1f, 2.6f));
    ExpectGoldenFrame(open, "level_01_door_open");
}

// After Play the hero stands idle at "spawn_point" with the camera on him, the rig dressed in all
// its slots; the keys walk him right onto the step and jump him. Dust rises at his feet as he
// walks, as he jumps off and as he lands.
TEST(LevelStart, TheHeroEntersAtTheSpawnPointAndWalksAndJumpsOnTheKeys) {
    Testing::TempDir dir;
    const std::string keys = "500 key down D\n600 key up D\n620 key down Space\n624 key up Space\n";
    const PlayRun run = PlayFirstLevel(dir.Path(), true, keys, {580, 640, 698});
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    EXPECT_EQ(run.result.out.find("Can't find the slot"), std::string::npos) << run.result.out;
    EXPECT_EQ(run.result.err.find("Can't find the slot"), std::string::npos) << run.result.err;
    ASSERT_TRUE(run.level.has_value());
    ASSERT_EQ(run.later.size(), 3u);
    ASSERT_TRUE(run.later[0].has_value() && run.later[1].has_value() && run.later[2].has_value());
    // The camera centres the hero: his blue coat stands in the middle column above the ground line.
    const uint8_t* coat = run.level->At(640, 360 - 150);
    EXPECT_GT(coat[2], coat[0] + 60) << int(coat[0]) << " " << int(coat[1]) << " " << int(coat[2]);
    ExpectGoldenFrame(*run.level, "level_01");
    ExpectGoldenFrame(*run.later[0], "level_01_hero_walks");
    ExpectGoldenFrame(*run.later[1], "level_01_hero_jumps");
    ExpectGoldenFrame(*run.later[2], "level_01_hero_lands");
}
