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

std::optional<Image> LaterShot(const std::string& aDir, int aFrame) {
    return Platform::PngFile::Read(aDir + "/shot_" + std::to_string(aFrame) + ".png");
}

// `vexmire --level aScene` with consent stored and a fixed seed (the zombies' varieties are drawn),
// one screenshot once the scene is in.
LevelRun RunLevel(const std::string& aDir, const std::string& aScene, bool aHeadless, const std::string& aWindow = "1280x720",
                  int aFrames = kShotFrame + 1, const std::string& aKeys = "", int aShotFrame = kShotFrame,
                  const std::vector<int>& aLaterShots = {}, const std::string& aSeed = "2", const std::string& aMorePrefs = "",
                  const std::string& aDataRoot = Testing::SourceDir() + "/data") {
    const std::string prefs = aDir + "/prefs";
    std::filesystem::create_directories(prefs);
    std::ofstream(prefs + "/prefs.json")
        << R"({"format": "vexmire-preferences", "version": 1, "values": {"GDPR_Ads": {"type": "int", "value": 2})" << aMorePrefs << "}}";
    // The hero faces the mouse: put it at one place, so window and headless runs agree.
    const std::string script = aDir + "/mouse.txt";
    std::ofstream(script) << "5 mouse move 1000 300\n" << aKeys;
    const std::string shot = aDir + "/shot.png";
    std::vector<std::string> command = {Testing::VexmireBinary()};
    if (aHeadless) {
        command.insert(command.end(), {"--headless", "--render-all"}); // every frame drawn, as in a window
    }
    const std::vector<std::string> options = {"--fixed-dt",  "0.0166667", "--seed",          aSeed,
                                              "--window",    aWindow,     "--frames",        std::to_string(aFrames),
                                              "--level",     aScene,      "--screenshot-at", std::to_string(aShotFrame) + ":" + shot,
                                              "--prefs-dir", prefs,       "--input-script",  script,
                                              "--data-root", aDataRoot};
    command.insert(command.end(), options.begin(), options.end());
    for (int later : aLaterShots) {
        command.push_back("--screenshot-at");
        command.push_back(std::to_string(later) + ":" + aDir + "/shot_" + std::to_string(later) + ".png");
    }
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

// The check scene: ground, the hero in the middle behind two panes that keep him out of the
// creatures' sight, a zombie, a helmeted zombie, a bomber and a turret, each in its skin and
// patrolling: with seed 3 the first is blue, the bomber green (the creatures' visions draw from
// the same random numbers as the skins; their minds from a stream of their own) and the zombies
// have walked toward the pane on their side by the shot.
constexpr const char* kCheckSeed = "3";
TEST(CreatureLevel, TheCheckSceneDrawsEachCreatureInItsSkin) {
    Testing::TempDir dir;
    const LevelRun run = RunLevel(dir.Path(), "CreatureCheck", true, "1280x720", kShotFrame + 1, "", kShotFrame, {}, kCheckSeed);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    EXPECT_TRUE(Contains(run.result, "Game state changed to `Gameplay`")) << run.result.out;
    EXPECT_FALSE(Contains(run.result, "[Assets]")) << run.result.err;
    EXPECT_FALSE(Contains(run.result, "CreatureAnimation")) << run.result.err;
    EXPECT_FALSE(Contains(run.result, "CreatureAimControl")) << run.result.err;
    EXPECT_FALSE(Contains(run.result, "is alerted")) << "the panes keep the hero out of sight";
    ASSERT_TRUE(run.frame.has_value());
    const Image& frame = *run.frame;
    const uint8_t* blueHead = At(frame, -1.85f, 1.7f);
    EXPECT_GT(blueHead[2], blueHead[0] + 60) << "zombie's head";
    const uint8_t* helmet = At(frame, -1.25f, 1.83f);
    EXPECT_LT(std::abs(int(helmet[0]) - int(helmet[2])), 45) << "helmet grey";
    const uint8_t* greenHead = At(frame, 4.2f, 1.72f);
    EXPECT_GT(greenHead[1], greenHead[0] + 25) << "bomber's green head";
    EXPECT_GT(greenHead[1], greenHead[2] + 10) << "bomber's green head";
    const uint8_t* bomb = At(frame, 4.26f, 1.18f);
    EXPECT_GT(bomb[0], bomb[1] + 60) << "the bomb's red";
    const uint8_t* turret = At(frame, 4.52f, 0.6f);
    const uint8_t* sky = At(frame, 3.0f, 0.55f);
    EXPECT_LT(turret[2] + 40, sky[2]) << "the turret's body is darker than the sky beside it";
    Testing::ExpectGoldenFrame(frame, "creatures_check");
}

TEST(CreatureLevel, InAWindowTheCheckSceneIsTheHeadlessFrame) {
    TESTING_NEED_DISPLAY();
    Testing::TempDir dir;
    const LevelRun run = RunLevel(dir.Path(), "CreatureCheck", false, "1280x720", kShotFrame + 1, "", kShotFrame, {}, kCheckSeed);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    ASSERT_TRUE(run.frame.has_value());
    Testing::ExpectGoldenFrame(*run.frame, "creatures_check");
}

// Level_01 in a wide frame (60 px a unit): the first zombie patrols on the ground about x 22 in
// its rags, the turret stands on its ledge at x 30 (boxes, since they move and the set piece's
// blast shakes the view; seed 3 is one whose set piece leaves the view still at the shot).
TEST(CreatureLevel, Level01HasItsZombiesAndATurretOnALedge) {
    Testing::TempDir dir;
    const LevelRun run = RunLevel(dir.Path(), "Level_01", true, "4800x360", kShotFrame + 1, "", kShotFrame, {}, "3");
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    EXPECT_TRUE(Contains(run.result, "Game state changed to `Gameplay`")) << run.result.out;
    ASSERT_TRUE(run.frame.has_value());
    const Image& frame = *run.frame;
    int rags = 0;
    for (float x = 19.5f; x <= 24.5f; x += 0.05f) {
        for (float y = 0.9f; y <= 1.5f; y += 0.1f) {
            const uint8_t* p = At(frame, x, y, 60);
            rags += p[0] > p[2] + 10 ? 1 : 0;
        }
    }
    EXPECT_GT(rags, 5) << "the zombie's rags, not the sky";
    // Somewhere in the turret's body (its gun turns with the aim): grey-green, not the blue sky or hills.
    int body = 0;
    for (float dx = -0.3f; dx <= 0.3f; dx += 0.05f) {
        for (float dy = -0.4f; dy <= 0.3f; dy += 0.05f) {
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

namespace {

// The hero walks right up to the crate, where the zombie past it (x 8.7) sees him, then
// back to the start, out of its sight; 8.5 s after its last sighting the zombie gives up.
constexpr const char* kWalkIntoSight = "400 key down D\n520 key up D\n600 key down A\n800 key up A\n";
constexpr int kAlarmFrame = 440; // the alarm sign over the zombie's head
constexpr int kLostFrame = 1220; // the lost sign, 8.5 s after the hero went out of sight
constexpr int kSightFrames = 1240;

// Pixels of the frame within 8 per channel of a colour (the signs' discs as the level's light draws them).
int CountNear(const Image& aFrame, int aR, int aG, int aB) {
    int count = 0;
    for (int y = 0; y < aFrame.Height; ++y) {
        for (int x = 0; x < aFrame.Width; ++x) {
            const uint8_t* p = aFrame.At(x, y);
            count += std::abs(p[0] - aR) <= 8 && std::abs(p[1] - aG) <= 8 && std::abs(p[2] - aB) <= 8 ? 1 : 0;
        }
    }
    return count;
}
int AlarmPixels(const Image& aFrame) { return CountNear(aFrame, 188, 61, 59); }
int LostPixels(const Image& aFrame) { return CountNear(aFrame, 74, 100, 189); }

void ExpectTheSignsOfSight(const std::string& aDir, const LevelRun& aRun) {
    ASSERT_EQ(aRun.result.exitCode, 0) << aRun.result.out << aRun.result.err;
    const size_t alerted = aRun.result.out.find("`Zombie C` is alerted.");
    const size_t givenUp = aRun.result.out.find("`Zombie C` gives up its alert.");
    ASSERT_NE(alerted, std::string::npos) << aRun.result.out;
    ASSERT_NE(givenUp, std::string::npos) << aRun.result.out;
    EXPECT_LT(alerted, givenUp);
    EXPECT_EQ(aRun.result.out.find("`Zombie A` is alerted."), std::string::npos) << "the far zombie never sees him";
    EXPECT_EQ(aRun.result.err.find("is null for the object"), std::string::npos) << aRun.result.err;
    ASSERT_TRUE(aRun.frame.has_value());
    const std::optional<Image> lost = LaterShot(aDir, kLostFrame);
    ASSERT_TRUE(lost.has_value());
    // Kept beside the goldens' actual frames, to be looked at.
    Platform::PngFile::Write(::testing::TempDir() + "sight_check_alarm_sign.png", *aRun.frame);
    Platform::PngFile::Write(::testing::TempDir() + "sight_check_lost_sign.png", *lost);
    EXPECT_GT(AlarmPixels(*aRun.frame), 300) << "the alarm sign shows";
    EXPECT_LT(LostPixels(*aRun.frame), 300);
    EXPECT_GT(LostPixels(*lost), 400) << "the lost sign shows";
    EXPECT_LT(AlarmPixels(*lost), 100) << "the alarm sign is long gone";
    Testing::ExpectGoldenFrame(*aRun.frame, "sight_check_alarm_sign");
    Testing::ExpectGoldenFrame(*lost, "sight_check_lost_sign");
}

} // namespace

// The sight check scene played: the zombie past the crate shows its alarm sign as the hero comes
// into its sight and its lost sign 8.5 s after he has left it.
TEST(CreatureLevel, AZombieShowsItsAlarmWhenItSeesTheHeroAndItsLostSignWhenItGivesUp) {
    Testing::TempDir dir;
    const LevelRun run = RunLevel(dir.Path(), "SightCheck", true, "1920x360", kSightFrames, kWalkIntoSight, kAlarmFrame, {kLostFrame});
    ExpectTheSignsOfSight(dir.Path(), run);
}

TEST(CreatureLevel, InAWindowTheSignsOfSightAreTheHeadlessFrames) {
    TESTING_NEED_DISPLAY();
    Testing::TempDir dir;
    const LevelRun run = RunLevel(dir.Path(), "SightCheck", false, "1920x360", kSightFrames, kWalkIntoSight, kAlarmFrame, {kLostFrame});
    ExpectTheSignsOfSight(dir.Path(), run);
}

namespace {

// The hero walks right until the far cells of the fall check wake: two zombies hanging there
// drop, one from 8 units, one from 4.5.
constexpr const char* kWalkToTheDrops = "420 key down D\n560 key up D\n";
constexpr int kFallFrames = 700;

} // namespace

// A landing from `deathFallHeight` (5) or more is a deadly blow to the creature itself.
TEST(CreatureLevel, AZombieDroppedFromEightUnitsDiesOnLandingAndOneFromFourAndAHalfLives) {
    Testing::TempDir dir;
    const LevelRun run = RunLevel(dir.Path(), "FallCheck", true, "1280x720", kFallFrames, kWalkToTheDrops, kFallFrames - 1);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    EXPECT_EQ(run.result.out.find("`High Zombie` lands from a deadly height."),
              run.result.out.rfind("`High Zombie` lands from a deadly height."));
    EXPECT_TRUE(Contains(run.result, "`High Zombie` lands from a deadly height.")) << run.result.out;
    EXPECT_FALSE(Contains(run.result, "`Low Zombie` lands from a deadly height.")) << run.result.out;
    ASSERT_TRUE(run.frame.has_value());
    Platform::PngFile::Write(::testing::TempDir() + "fall_check_landed.png", *run.frame);
}

namespace {

// Level_01 resumed at the checkpoint past the wall (x 18.5), in a frame 50 units wide: Zombie A
// (x 22) sees the hero at once, walks up and strikes; the turret on its ledge (x 30) fires its
// magazine at him, reloads and fires again; Zombie B (x 41) patrols out of sight. The hero of this
// run is immortal, so the fight goes on around him rather than ending in his death and revival.
constexpr int kRuinsFrames = 1200;
constexpr int kRuinsEarly = 520; // between the shakes of the set piece's blasts
constexpr int kRuinsLate = 900;

// The hero's save for Level_01 names the checkpoint as where he enters.
constexpr const char* kRuinsSave =
    R"(, "Level_01_slot_0": {"type": "string", "value": "{\"version\": 1, \"scene_name\": \"Level_01\", \"spawn_point\": \"spawn_point_ruins\"}"})";

// A copy of the game's data whose hero takes no harm.
std::string ImmortalHeroData(const std::string& aDir) {
    const std::string data = aDir + "/data";
    std::filesystem::copy(Testing::SourceDir() + "/data", data, std::filesystem::copy_options::recursive);
    const std::string hero = data + "/Prefabs/Hero.prefab.json";
    std::string text = Testing::ReadTextFile(hero);
    const std::string kind = R"("kind": "Player",)";
    const size_t at = text.find(kind);
    EXPECT_NE(at, std::string::npos) << "the hero's health";
    if (at != std::string::npos)
        text.replace(at, kind.size(), R"("kind": "Player", "isImmortal": true,)");
    std::ofstream(hero, std::ios::trunc) << text;
    return data;
}

LevelRun RunTheRuins(const std::string& aDir, bool aHeadless) {
    return RunLevel(aDir, "Level_01", aHeadless, "3000x360", kRuinsFrames, "", kRuinsEarly, {kRuinsLate}, "2", kRuinsSave,
                    ImmortalHeroData(aDir));
}

// 60 px a unit at 3000x360, the view centred on the hero at x 18.5.
const uint8_t* InTheRuins(const Image& aFrame, float aX, float aY) { return At(aFrame, aX - 18.5f, aY, 60); }

// Pixels of a box of the level (units) that differ between two frames by more than 30 in a channel.
int Changed(const Image& aA, const Image& aB, float aX0, float aX1, float aY0, float aY1) {
    int changed = 0;
    for (float x = aX0; x <= aX1; x += 1.0f / 60.0f) {
        for (float y = aY0; y <= aY1; y += 1.0f / 60.0f) {
            const uint8_t* a = InTheRuins(aA, x, y);
            const uint8_t* b = InTheRuins(aB, x, y);
            changed += std::abs(a[0] - b[0]) > 30 || std::abs(a[1] - b[1]) > 30 || std::abs(a[2] - b[2]) > 30 ? 1 : 0;
        }
    }
    return changed;
}

void ExpectTheFightInTheRuins(const std::string& aDir, const LevelRun& aRun) {
    ASSERT_EQ(aRun.result.exitCode, 0) << aRun.result.out << aRun.result.err;
    const std::string& log = aRun.result.out;
    EXPECT_TRUE(Contains(aRun.result, "`Zombie A` is alerted.")) << log;
    EXPECT_TRUE(Contains(aRun.result, "`Turret` is alerted.")) << log;
    EXPECT_FALSE(Contains(aRun.result, "`Zombie B` is alerted.")) << "the far zombie only patrols";
    // A magazine is only reloaded empty: the first reload fills the empty gun, each later one
    // follows ten shots.
    size_t reloads = 0;
    for (size_t at = log.find("`Turret` reloads its magazine."); at != std::string::npos;
         at = log.find("`Turret` reloads its magazine.", at + 1))
        ++reloads;
    EXPECT_GE(reloads, 3u) << log;
    ASSERT_TRUE(aRun.frame.has_value());
    const std::optional<Image> late = LaterShot(aDir, kRuinsLate);
    ASSERT_TRUE(late.has_value());
    Platform::PngFile::Write(::testing::TempDir() + "level_01_ruins_early.png", *aRun.frame);
    Platform::PngFile::Write(::testing::TempDir() + "level_01_ruins_late.png", *late);
    for (const Image* frame : {&*aRun.frame, &*late}) {
        // Zombie A stands at the hero's side, its rags a body's width to his right.
        int rags = 0;
        for (float x = 19.0f; x <= 20.5f; x += 0.05f) {
            const uint8_t* p = InTheRuins(*frame, x, 1.2f);
            rags += p[0] > p[2] + 10 ? 1 : 0;
        }
        EXPECT_GT(rags, 3) << "Zombie A has walked up to the hero";
    }
    EXPECT_GT(Changed(*aRun.frame, *late, 38.0f, 44.0f, 0.2f, 2.0f), 200) << "Zombie B has moved on its patrol";
    Testing::ExpectGoldenFrame(*aRun.frame, "level_01_ruins_fight");
}

} // namespace

TEST(CreatureLevel, InTheRuinsAZombieWalksUpAndStrikesAndTheTurretFiresReloadsAndFiresAgain) {
    Testing::TempDir dir;
    ExpectTheFightInTheRuins(dir.Path(), RunTheRuins(dir.Path(), true));
}

TEST(CreatureLevel, InAWindowTheFightInTheRuinsIsTheHeadlessOne) {
    TESTING_NEED_DISPLAY();
    Testing::TempDir dir;
    ExpectTheFightInTheRuins(dir.Path(), RunTheRuins(dir.Path(), false));
}
