#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/PngFile.h"
#include "tests/app/LevelRuns.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowRun.h"

namespace {

using nlohmann::json;

// Where the screenshots of these runs are kept for a look after the test.
std::string ShotsDir() {
    const std::string dir = ::testing::TempDir() + "level_exit";
    std::filesystem::create_directories(dir);
    return dir;
}

using Testing::CountOf;

// The document stored under aKey in the preferences file of aPrefs; null when there is none.
json Stored(const std::string& aPrefs, const std::string& aKey) {
    const json file = json::parse(Testing::ReadTextFile(aPrefs + "/prefs.json"), nullptr, false);
    if (!file.is_object() || !file["values"].contains(aKey))
        return json();
    return json::parse(file["values"][aKey]["value"].get<std::string>(), nullptr, false);
}

bool Flag(const json& aRecord, const char* aArray, int aIndex) {
    return aRecord.is_object() && aRecord[aArray].size() > static_cast<size_t>(aIndex) && aRecord[aArray][aIndex] == 1;
}

// The game headless at 60 frames a second, started at `--level` aLevel once the lobby is up, with
// an input script and screenshots at the given frames.
Testing::ProcessResult Play(const std::string& aPrefs, const std::string& aLevel, const std::string& aScript, int aFrames,
                            const std::vector<std::string>& aShots = {}) {
    std::vector<std::string> command = {
        Testing::VexmireBinary(), "--headless", "--fixed-dt", "0.0166667",   "--window", "1280x720",    "--frames",
        std::to_string(aFrames),  "--level",    aLevel,       "--prefs-dir", aPrefs,     "--data-root", Testing::SourceDir() + "/data"};
    if (!aScript.empty()) {
        command.push_back("--input-script");
        command.push_back(aScript);
    }
    for (const std::string& shot : aShots) {
        command.push_back("--screenshot-at");
        command.push_back(shot);
    }
    return Testing::RunProcess(command, 300.0);
}

} // namespace

// The check scene's hero spawns at "start", inside a trigger whose items find secret 0, check the
// FindWeapon challenge and, 1.5 s later, leave by an exit to Level_02. A second process spawned
// at "again" finds secret 1 and leaves for Level_01: the records it writes keep what the first
// stored, so it read the flag and the unlock. Each leaves the debriefing screen by its Exit.
TEST(LevelExitProcess, TheCheckScenesExitSavesTheSecretTheUnlockAndTheKitForANewProcess) {
    Testing::TempDir dir;
    const std::string prefs = Testing::WriteConsentedPrefs(dir.Path());
    // The debriefing screen's Exit leads back to the lobby.
    const std::string toLobby = dir.Path() + "/to_lobby.txt";
    std::ofstream(toLobby) << Testing::ClickLines("DebriefingExit", 300, 900);
    const Testing::ProcessResult first = Play(prefs, "ExitCheck@start", toLobby, 1100);
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    const std::string log = first.out + first.err;
    EXPECT_EQ(CountOf(log, "Check for challenge `FindWeapon` not implemented yet."), 1u) << log;
    EXPECT_NE(log.find("InteractiveCheckChallenge"), std::string::npos) << log;
    const size_t debriefing = first.out.find("Game state changed to `Debriefing`");
    ASSERT_NE(debriefing, std::string::npos) << log;
    EXPECT_NE(first.out.find("Game state changed to `Lobby`", debriefing), std::string::npos) << "back in the lobby\n" << log;
    const json secrets = Stored(prefs, "secrets_slot_0");
    EXPECT_TRUE(Flag(secrets, "secrets", 0)) << secrets;
    EXPECT_FALSE(Flag(secrets, "secrets", 1)) << secrets;
    EXPECT_TRUE(Flag(Stored(prefs, "levels_slot_0"), "unlocked_levels", 1)) << "Level_02 is level 1";
    const json save = Stored(prefs, "Level_02_slot_0");
    EXPECT_EQ(save["scene_name"], "Level_02") << save;
    EXPECT_EQ(save["spawn_point"], "spawn_point") << save;

    const Testing::ProcessResult second = Play(prefs, "ExitCheck@again", toLobby, 1100);
    ASSERT_EQ(second.exitCode, 0) << second.out << second.err;
    EXPECT_NE(second.out.find("Game state changed to `Debriefing`"), std::string::npos) << second.out << second.err;
    const json both = Stored(prefs, "secrets_slot_0");
    EXPECT_TRUE(Flag(both, "secrets", 0)) << "the flag read from the store is saved again\n" << both;
    EXPECT_TRUE(Flag(both, "secrets", 1)) << both;
    EXPECT_TRUE(Flag(Stored(prefs, "levels_slot_0"), "unlocked_levels", 1)) << "the unlock read from the store is written again";
    EXPECT_TRUE(Stored(prefs, "Level_01_slot_0").is_object());
}

// From the lobby, Level_01 starts at the spawn point before its last section: the hero fires two
// shots, walks right past the floor marker, jumps onto the block of the secret alcove and on to
// the exit, which ends the level: Debriefing, then (the screen's Exit) the lobby again. The next level's save holds
// his kit (two rounds fewer in the pistol), the secret and the unlock are stored, the run's
// statistics too. Then `--level Level_02` puts him at its "spawn_point" with exactly that kit:
// walked to its exit, he leaves the same kit for Level_03, which that exit unlocks.
TEST(LevelExitProcess, Level01EndsAtItsExitAndLevel02StartsFromTheSavedKit) {
    Testing::TempDir dir;
    const std::string prefs = Testing::WriteConsentedPrefs(dir.Path());
    const std::string script = dir.Path() + "/level_01.txt";
    std::ofstream(script) << "470 mouse move 1200 330\n"
                          << "480 key down J\n482 key up J\n510 key down J\n512 key up J\n"
                          << "540 key down D\n600 key down Space\n606 key up Space\n"
                          << Testing::ClickLines("DebriefingExit", 700, 1000);
    const std::string shots = ShotsDir();
    const Testing::ProcessResult level01 = Play(prefs, "Level_01@exit_spawn", script, 1250,
                                                {"530:" + shots + "/level_01_start.png", "620:" + shots + "/level_01_alcove.png",
                                                 "690:" + shots + "/level_01_exit.png", "1240:" + shots + "/level_01_lobby.png"});
    ASSERT_EQ(level01.exitCode, 0) << level01.out << level01.err;
    const std::string& out = level01.out;
    const size_t gameplay = out.find("Game state changed to `Gameplay`");
    const size_t floor = out.find("Floor 1 reached");
    const size_t secret = out.find("Secret place found");
    const size_t debriefing = out.find("Game state changed to `Debriefing`");
    ASSERT_NE(debriefing, std::string::npos) << out << level01.err;
    EXPECT_LT(gameplay, floor) << out;
    EXPECT_LT(floor, secret) << out;
    EXPECT_LT(secret, debriefing) << out;
    EXPECT_NE(out.find("Game state changed to `Lobby`", debriefing), std::string::npos) << out;
    EXPECT_EQ(level01.err.find("ERROR"), std::string::npos) << level01.err;

    EXPECT_TRUE(Flag(Stored(prefs, "secrets_slot_0"), "secrets", 0));
    EXPECT_TRUE(Flag(Stored(prefs, "levels_slot_0"), "unlocked_levels", 1));
    const json stats = Stored(prefs, "stats_slot_0");
    EXPECT_EQ(stats["stats"]["item_0"]["secrets"], 1) << stats;
    const json kit = Stored(prefs, "Level_02_slot_0");
    ASSERT_TRUE(kit.is_object());
    EXPECT_EQ(kit["scene_name"], "Level_02");
    EXPECT_EQ(kit["spawn_point"], "spawn_point");
    EXPECT_EQ(kit["inventory"]["item_2"]["preset"], "pistol_01") << kit;
    EXPECT_EQ(kit["inventory"]["item_2"]["magazine"], 4) << "two shots fired\n" << kit;
    for (const char* name : {"start", "alcove", "exit", "lobby"})
        EXPECT_TRUE(Platform::PngFile::Read(shots + "/level_01_" + name + ".png").has_value()) << name;

    const std::string walk = dir.Path() + "/level_02.txt";
    std::ofstream(walk) << "480 key down D\n";
    const Testing::ProcessResult level02 = Play(prefs, "Level_02", walk, 900, {"470:" + shots + "/level_02_start.png"});
    ASSERT_EQ(level02.exitCode, 0) << level02.out << level02.err;
    EXPECT_NE(level02.out.find("Floor 1 reached"), std::string::npos) << level02.out;
    EXPECT_NE(level02.out.find("DebriefingController"), std::string::npos) << level02.out;
    EXPECT_TRUE(Flag(Stored(prefs, "levels_slot_0"), "unlocked_levels", 2)) << "Level_03 is open";
    const json carried = Stored(prefs, "Level_03_slot_0");
    ASSERT_TRUE(carried.is_object()) << level02.out << level02.err;
    for (const char* part : {"inventory", "equipment", "health"})
        EXPECT_EQ(carried[part], kit[part]) << part << ": the kit read into the hero is the saved one";
    EXPECT_TRUE(Flag(Stored(prefs, "secrets_slot_0"), "secrets", 0)) << "still there";
    EXPECT_TRUE(Flag(Stored(prefs, "levels_slot_0"), "unlocked_levels", 1)) << "still there";
    std::cout << "screenshots: " << shots << "/level_01_{start,alcove,exit,lobby}.png, level_02_start.png\n";
}

// A developer's start may name only a plain spawn point: anything else is refused with a warning and
// the hero enters at the save's point.
TEST(LevelExitProcess, ASpawnPointNameThatIsNotPlainIsRefused) {
    Testing::TempDir dir;
    const std::string prefs = Testing::WriteConsentedPrefs(dir.Path());
    const Testing::ProcessResult run = Play(prefs, "ExitCheck@../start", "", 560);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.err.find("No spawn point `../start` can be named so; the hero enters at `spawn_point`"), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find("Secret place found"), std::string::npos) << "no hero in the start trigger\n" << run.out;
}

// The same end of Level_01 in a (virtual) X window, played with xdotool: D held with a few jumps
// over the alcove's block until the exit ends the level; the debriefing screen's Exit, clicked,
// brings the lobby back.
TEST(LevelExitProcess, InAWindowLevel01EndsAtItsExit) {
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
    ASSERT_TRUE(Testing::WalkToTheExitInAWindow(window, log, shots + "/window_walking.png")) << Testing::ReadTextFile(log);
    // The debriefing screen's Exit button (the middle of the window, a little above its centre).
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    (void)Testing::RunProcess({"import", "-window", window, shots + "/window_debriefing.png"}, 20.0);
    Testing::ClickUntilLogged(window, 640, 330, log, "The level is left for the lobby");
    EXPECT_TRUE(Testing::WaitForText(log, "Game state changed to `Lobby`", 2, 30.0)) << "the lobby again\n" << Testing::ReadTextFile(log);
    EXPECT_NE(Testing::ReadTextFile(log).find("Secret place found"), std::string::npos) << Testing::ReadTextFile(log);
    std::this_thread::sleep_for(std::chrono::milliseconds(3000)); // the cover opens on the lobby
    (void)Testing::RunProcess({"import", "-window", window, shots + "/window_lobby.png"}, 20.0);
    // The exit's records reached the disk with the secrets' and the achievements' saves.
    EXPECT_TRUE(Flag(Stored(prefs, "secrets_slot_0"), "secrets", 0));
    EXPECT_TRUE(Flag(Stored(prefs, "levels_slot_0"), "unlocked_levels", 1));
    std::cout << "screenshots: " << shots << "/window_{walking,debriefing,lobby}.png\n";
}
