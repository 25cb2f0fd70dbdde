#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/PngFile.h"
#include "tests/app/GoldenFrames.h"
#include "tests/app/LevelRuns.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowRun.h"

namespace {

using Platform::Image;

// The ragdoll check scene: the hero at the origin, a zombie dropped from 8 units at x 5 that dies
// of the deadly landing (about frame 400 of a run), and a charge beside its landing place that
// goes off 4 s after the scene wakes (frame ~570) and throws what lies there about. The ragdoll
// lies 1.5 s after the death, before the blast, and is gone 13 s after it.
constexpr int kLyingFrame = 500;
constexpr int kGoneFrame = 1180;

struct CheckRun {
    Testing::ProcessResult result;
    std::optional<Image> lying;
    std::optional<Image> gone;
};

CheckRun RunCheck(const std::string& aDir, bool aHeadless) {
    const std::string prefs = Testing::WriteConsentedPrefs(aDir);
    // The hero faces the mouse: one place for both runs.
    const std::string script = aDir + "/mouse.txt";
    std::ofstream(script) << "5 mouse move 1000 300\n";
    std::vector<std::string> command = {Testing::VexmireBinary()};
    if (aHeadless)
        command.push_back("--headless");
    const std::vector<std::string> options = {"--fixed-dt",      "0.0166667",
                                              "--seed",          "2",
                                              "--window",        "1280x720",
                                              "--frames",        std::to_string(kGoneFrame + 1),
                                              "--level",         "RagdollCheck",
                                              "--screenshot-at", std::to_string(kLyingFrame) + ":" + aDir + "/lying.png",
                                              "--screenshot-at", std::to_string(kGoneFrame) + ":" + aDir + "/gone.png",
                                              "--prefs-dir",     prefs,
                                              "--input-script",  script,
                                              "--data-root",     Testing::SourceDir() + "/data"};
    command.insert(command.end(), options.begin(), options.end());
    CheckRun run;
    run.result = Testing::RunProcess(command, 240.0, aHeadless ? std::vector<std::string>{} : Testing::WindowRunEnvironment());
    run.lying = Platform::PngFile::Read(aDir + "/lying.png");
    run.gone = Platform::PngFile::Read(aDir + "/gone.png");
    return run;
}

// Pixels of the strip just above the ground between x 2.5 and 6 (120 px a unit, the hero at the
// centre) that are not the sky: the zombie's rags, skin and trousers.
int BodyPixels(const Image& aFrame) {
    int count = 0;
    const int ground = aFrame.Height / 2 - 1; // the floor's top at y 0
    for (int y = ground - 80; y < ground - 4; ++y) {
        for (int x = aFrame.Width / 2 + 300; x < aFrame.Width / 2 + 720 && x < aFrame.Width; ++x) {
            const uint8_t* p = aFrame.At(x, y);
            // The sky is a light violet blue: blue clearly above red.
            count += p[2] < p[0] + 20 || p[2] < 110 ? 1 : 0;
        }
    }
    return count;
}

void ExpectLyingThenGone(const CheckRun& aRun, const std::string& aName) {
    ASSERT_EQ(aRun.result.exitCode, 0) << aRun.result.out << aRun.result.err;
    EXPECT_EQ(aRun.result.err.find("Can't create ragdoll"), std::string::npos) << aRun.result.err;
    EXPECT_EQ(aRun.result.err.find("Can't find the ragdoll kind"), std::string::npos) << aRun.result.err;
    ASSERT_TRUE(aRun.lying.has_value() && aRun.gone.has_value());
    // Kept beside the goldens' actual frames, to be looked at.
    Platform::PngFile::Write(::testing::TempDir() + aName + "_lying.png", *aRun.lying);
    Platform::PngFile::Write(::testing::TempDir() + aName + "_gone.png", *aRun.gone);
    EXPECT_GT(BodyPixels(*aRun.lying), 1500) << "the zombie's ragdoll lies on the ground";
    EXPECT_LT(BodyPixels(*aRun.gone), 50) << "the ragdoll has faded out: the empty level";
    Testing::ExpectGoldenFrame(*aRun.lying, "ragdoll_check_lying");
    Testing::ExpectGoldenFrame(*aRun.gone, "ragdoll_check_gone");
}

} // namespace

TEST(RagdollCheck, AZombieKilledAfterItsFallLiesAsARagdollThenFades) {
    Testing::TempDir dir;
    ExpectLyingThenGone(RunCheck(dir.Path(), true), "ragdoll_check");
}

TEST(RagdollCheck, InAWindowTheRagdollLiesAndFadesAsHeadless) {
    TESTING_NEED_DISPLAY();
    Testing::TempDir dir;
    ExpectLyingThenGone(RunCheck(dir.Path(), false), "ragdoll_check_window");
}

namespace {

// The route's input (tests/app/PlayerActionsTest.cpp): Play, walk right collecting the coins, three
// shots at what stands before the wall.
constexpr int kClickFrame = 310;
constexpr const char* kRoute = "490 mouse move 1200 330\n"
                               "840 key down D\n900 key down Space\n906 key up Space\n1040 key up D\n"
                               "1070 key down J\n1072 key up J\n1100 key down J\n1102 key up J\n1130 key down J\n1132 key up J\n";
// The route's frames are counted as if the level started without its tap-to-start prompt; the run
// moves them by the frames the prompt adds.
constexpr int kHeroDownFrame = 1400 + Testing::kTapShiftFrames; // the charge at his feet went off at about frame 1247

// A copy of the game's data, verbose, whose Level_01 has a zombie where the practice dummy stands
// and a charge at the hero's stop that goes off after the shots. The zombies of this copy have no
// mind (no agent, no body machine): a target that stands, instead of one that walks up to the
// hero and strikes him down before his shots.
std::string TrapData(const std::string& aDir) {
    const std::string data = Testing::VerboseDataCopy(aDir);
    auto replace = [](std::string& aText, const std::string& aFrom, const std::string& aTo) {
        const size_t at = aText.find(aFrom);
        if (at != std::string::npos)
            aText.replace(at, aFrom.size(), aTo);
        return at != std::string::npos;
    };
    const std::string level = data + "/Scenes/Level_01.scene.json";
    std::string scene = Testing::ReadTextFile(level);
    const std::string dummy =
        R"("template": "Prefabs/Level/TargetDummy", "name": "Practice Dummy", "transform": {"position": [11.6, 0.975, 0], "scale": [1.25, 1.5, 1]}})";
    EXPECT_TRUE(replace(
        scene, dummy, R"("template": "Prefabs/Creatures/Zombie", "name": "Practice Zombie", "transform": {"position": [11.8, 0.2, 0]}})"));
    const std::string trap =
        R"(    {"id": 799, "parent": 1, "name": "Trap Charge", "layer": "Interactive", "transform": {"position": [10.3, 0.1, 0]}, "components": [{"type": "KelEntity"}, {"type": "Health", "fields": {"maxHealthRange": [1, 1], "isImmortal": true}}, {"type": "Explosive", "fields": {"damageRange": [500, 500], "force": 0, "radius": 2, "damageMask": ["Player"], "impulseMask": [], "fuseOnAwake": true, "fuseTime": 15}}]},)";
    EXPECT_TRUE(replace(scene, "}\n  ]\n}", "},\n" + trap.substr(0, trap.size() - 1) + "\n  ]\n}"));
    std::ofstream(level) << scene;
    // The hero's own charge would take the blast (it fuses from damage) and spare him.
    const std::string hero = data + "/Prefabs/Hero.prefab.json";
    std::string heroText = Testing::ReadTextFile(hero);
    EXPECT_TRUE(replace(heroText, R"("type": "Explosive")", R"("type": "Explosive", "fields": {"fuseFromDamage": false})"));
    std::ofstream(hero) << heroText;
    EXPECT_TRUE(Testing::WithoutZombieMind(data)) << "the zombie's agent and machine close its root's components";
    return data;
}

} // namespace

// On Level_01 (with a zombie for the dummy and a trap): the shot zombie falls as a ragdoll; the
// hero killed by the trap lies as his ragdoll with the camera on it, and his money is down by
// 15 % (30 → 26: the dropper takes four copper coins). The seed is one whose set piece throws
// nothing onto the route.
TEST(RagdollLevel, OnLevel01AShotZombieAndTheDeadHeroLieAsRagdolls) {
    Testing::TempDir dir;
    const std::string prefs = Testing::WriteConsentedPrefs(dir.Path());
    const std::string data = TrapData(dir.Path());
    const std::string script = dir.Path() + "/play.txt";
    std::ofstream(script) << Testing::PlayAndTapLines(kClickFrame) << Testing::ShiftedLines(kRoute, Testing::kTapShiftFrames);
    std::vector<std::string> command = {Testing::VexmireBinary(),
                                        "--headless",
                                        "--fixed-dt",
                                        "0.0166667",
                                        "--seed",
                                        "1",
                                        "--window",
                                        "1280x720",
                                        "--frames",
                                        std::to_string(kHeroDownFrame + 1),
                                        "--input-script",
                                        script,
                                        "--prefs-dir",
                                        prefs,
                                        "--data-root",
                                        data};
    command.push_back("--screenshot-at");
    command.push_back(std::to_string(kHeroDownFrame) + ":" + dir.Path() + "/hero_down.png");
    const Testing::ProcessResult result = Testing::RunProcess(command, 300.0);
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    const std::string& log = result.out;
    const size_t shot = log.find("`Practice Zombie` is hit by `PistolBullet`: -15 left");
    const size_t zombieDown = log.find("`Practice Zombie` falls as the ragdoll `ZombieRagdoll`");
    const size_t trap = log.find("`Trap Charge` explodes");
    const size_t heroDown = log.find("`Hero` falls as the ragdoll `HeroRagdoll`");
    ASSERT_NE(shot, std::string::npos) << log;
    ASSERT_NE(zombieDown, std::string::npos) << log;
    ASSERT_NE(heroDown, std::string::npos) << log;
    EXPECT_LT(shot, zombieDown);
    EXPECT_LT(trap, heroDown);
    // 15 % of the 30 the route (23) and the set piece's dropped coins (7) brought in: 4.5 rounds to
    // even, 4, paid in copper.
    EXPECT_NE(log.find("`Hero` drops 4 of his 30 money", heroDown), std::string::npos) << log.substr(heroDown, 400);
    EXPECT_EQ(result.err.find("Can't create ragdoll"), std::string::npos) << result.err;
    const std::optional<Image> frame = Platform::PngFile::Read(dir.Path() + "/hero_down.png");
    ASSERT_TRUE(frame.has_value());
    Platform::PngFile::Write(::testing::TempDir() + "ragdoll_level_hero_down.png", *frame);
    std::cout << "screenshot: " << ::testing::TempDir() << "ragdoll_level_hero_down.png\n";
    // The camera is on his ragdoll: his suit's green lies on the ground in the middle of the view,
    // where his standing body would show trousers and no green below the knees.
    int suit = 0;
    for (int y = frame->Height / 2 - 40; y < frame->Height / 2 + 55; ++y) {
        for (int x = frame->Width / 2 - 80; x < frame->Width / 2 + 100; ++x) {
            const uint8_t* p = frame->At(x, y);
            suit += p[1] > p[0] + 10 && p[1] > p[2] + 4 && p[1] > 70 ? 1 : 0;
        }
    }
    // His dropped coins lie over part of it.
    EXPECT_GT(suit, 3000) << "the hero's ragdoll in his suit under the camera";
    // And his standing body is gone: only sky where his head and chest would be (below the bars
    // that close over the view when he dies).
    int standing = 0;
    for (int y = frame->Height / 2 - 200; y < frame->Height / 2 - 110; ++y) {
        for (int x = frame->Width / 2 - 40; x < frame->Width / 2 + 40; ++x) {
            const uint8_t* p = frame->At(x, y);
            standing += p[2] > p[0] + 20 && p[2] > 110 ? 0 : 1;
        }
    }
    EXPECT_LT(standing, 100) << "no standing hero above his ragdoll";
}
