#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/PngFile.h"
#include "tests/app/GoldenFrames.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowRun.h"

namespace {

using Platform::Image;

constexpr int kShotFrame = 480; // the scene in, the cover gone

struct LevelRun {
    Testing::ProcessResult result;
    std::optional<Image> frame;
};

// `vexmire --level aScene` with consent stored and a fixed seed (the zombies' varieties are drawn),
// one screenshot once the scene is in.
LevelRun RunLevel(const std::string& aDir, const std::string& aScene, bool aHeadless, const std::string& aWindow = "1280x720",
                  int aFrames = kShotFrame + 1) {
    const std::string prefs = aDir + "/prefs";
    std::filesystem::create_directories(prefs);
    std::ofstream(prefs + "/prefs.json")
        << R"({"format": "vexmire-preferences", "version": 1, "values": {"GDPR_Ads": {"type": "int", "value": 2}}})";
    // The hero faces the mouse: put it at one place, so window and headless runs agree.
    const std::string script = aDir + "/mouse.txt";
    std::ofstream(script) << "5 mouse move 1000 300\n";
    const std::string shot = aDir + "/shot.png";
    std::vector<std::string> command = {Testing::VexmireBinary()};
    if (aHeadless) {
        command.push_back("--headless");
    }
    const std::vector<std::string> options = {"--fixed-dt",      "0.0166667",
                                              "--seed",          "2",
                                              "--window",        aWindow,
                                              "--frames",        std::to_string(aFrames),
                                              "--level",         aScene,
                                              "--screenshot-at", std::to_string(kShotFrame) + ":" + shot,
                                              "--prefs-dir",     prefs,
                                              "--input-script",  script,
                                              "--data-root",     Testing::SourceDir() + "/data"};
    command.insert(command.end(), options.begin(), options.end());
    LevelRun run;
    run.result = Testing::RunProcess(command, 240.0, aHeadless ? std::vector<std::string>{} : Testing::WindowRunEnvironment());
    run.frame = Platform::PngFile::Read(shot);
    return run;
}

bool Contains(const Testing::ProcessResult& aResult, const std::string& aText) {
    return aResult.out.find(aText) != std::string::npos || aResult.err.find(aText) != std::string::npos;
}

// 120 px a unit at 1280x720, the view centred on the hero at the origin.
const uint8_t* At(const Image& aFrame, float aX, float aY, int aUnit = 120) {
    return aFrame.At(aFrame.Width / 2 + static_cast<int>(aUnit * aX), aFrame.Height / 2 - static_cast<int>(aUnit * aY));
}

} // namespace

// The check scene: ground, the hero in the middle, a zombie, a helmeted zombie, a bomber and a
// turret, each in its skin: with seed 2 the first two are blue, the bomber green.
TEST(CreatureLevel, TheCheckSceneDrawsEachCreatureInItsSkin) {
    Testing::TempDir dir;
    const LevelRun run = RunLevel(dir.Path(), "CreatureCheck", true);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    EXPECT_TRUE(Contains(run.result, "Game state changed to `Gameplay`")) << run.result.out;
    EXPECT_FALSE(Contains(run.result, "[Assets]")) << run.result.err;
    EXPECT_FALSE(Contains(run.result, "CreatureAnimation")) << run.result.err;
    EXPECT_FALSE(Contains(run.result, "CreatureAimControl")) << run.result.err;
    ASSERT_TRUE(run.frame.has_value());
    const Image& frame = *run.frame;
    const uint8_t* blueHead = At(frame, -4.05f, 1.75f);
    EXPECT_GT(blueHead[2], blueHead[0] + 60) << "zombie's head";
    const uint8_t* helmet = At(frame, -2.05f, 1.85f);
    EXPECT_LT(std::abs(int(helmet[0]) - int(helmet[2])), 45) << "helmet grey";
    const uint8_t* greenHead = At(frame, 2.45f, 1.75f);
    EXPECT_GT(greenHead[1], greenHead[0] + 25) << "bomber's green head";
    EXPECT_GT(greenHead[1], greenHead[2] + 10) << "bomber's green head";
    const uint8_t* bomb = At(frame, 2.2f, 1.22f);
    EXPECT_GT(bomb[0], bomb[1] + 60) << "the bomb's red";
    const uint8_t* turret = At(frame, 4.45f, 0.55f);
    const uint8_t* sky = At(frame, 3.8f, 0.55f);
    EXPECT_LT(turret[2] + 40, sky[2]) << "the turret's body is darker than the sky beside it";
    Testing::ExpectGoldenFrame(frame, "creatures_check");
}

TEST(CreatureLevel, InAWindowTheCheckSceneIsTheHeadlessFrame) {
    TESTING_NEED_DISPLAY();
    Testing::TempDir dir;
    const LevelRun run = RunLevel(dir.Path(), "CreatureCheck", false);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    ASSERT_TRUE(run.frame.has_value());
    Testing::ExpectGoldenFrame(*run.frame, "creatures_check");
}

// Level_01 in a wide frame (60 px a unit): the first zombie stands on the ground at x 22 in its
// rags, the turret on its ledge at x 30.
TEST(CreatureLevel, Level01HasItsZombiesAndATurretOnALedge) {
    Testing::TempDir dir;
    const LevelRun run = RunLevel(dir.Path(), "Level_01", true, "4800x360");
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    EXPECT_TRUE(Contains(run.result, "Game state changed to `Gameplay`")) << run.result.out;
    ASSERT_TRUE(run.frame.has_value());
    const Image& frame = *run.frame;
    const uint8_t* rags = At(frame, 22.1f, 1.2f, 60);
    EXPECT_GT(rags[0], rags[2]) << "the zombie's rags, not the sky";
    // Somewhere in the turret's body (its gun turns with the aim): grey-green, not the blue sky or hills.
    int body = 0;
    for (float dx = -0.2f; dx <= 0.2f; dx += 0.05f) {
        for (float dy = -0.15f; dy <= 0.15f; dy += 0.05f) {
            const uint8_t* turret = At(frame, 30.0f + dx, 2.05f + dy, 60);
            body += turret[2] - turret[0] < 40 ? 1 : 0;
        }
    }
    EXPECT_GT(body, 5) << "the turret's grey-green body, not the blue sky or hills";
    Testing::ExpectGoldenFrame(frame, "level_01_creatures");
}

// A developer's scene that is missing, or not a plain name, is warned about; the game stays in the lobby.
TEST(CreatureLevel, AnUnknownOrUnsafeSceneWarnsAndStaysInTheLobby) {
    for (const std::string scene : {"NoSuchScene", "../Scenes/Level_01", "Scenes/Level_01"}) {
        Testing::TempDir dir;
        const LevelRun run = RunLevel(dir.Path(), scene, true, "640x360");
        ASSERT_EQ(run.result.exitCode, 0) << scene << run.result.out << run.result.err;
        EXPECT_TRUE(Contains(run.result, "staying in the lobby")) << scene << run.result.err;
        EXPECT_TRUE(Contains(run.result, "Lobby shown")) << scene;
        EXPECT_FALSE(Contains(run.result, "Game state changed to `Gameplay`")) << scene;
    }
}

TEST(CreatureLevel, HelpNamesTheLevelOption) {
    const Testing::ProcessResult result = Testing::RunProcess({Testing::VexmireBinary(), "--help"}, 30.0, {});
    ASSERT_EQ(result.exitCode, 0);
    EXPECT_NE(result.out.find("--level SCENE"), std::string::npos) << result.out;
}
