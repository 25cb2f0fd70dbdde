#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace {

// A copy of the game's data whose "Intro" (the scene behind the lobby, loaded as a level at boot)
// is a small wiring fixture, with the logger at verbose level: a floor, a crate tagged "Player"
// falling through a trigger area that runs aTriggerItems, then aOthers (objects from id 5 on).
std::string FixtureData(const std::string& aDir, const std::string& aTriggerItems, const std::string& aOthers) {
    const std::string data = aDir + "/data";
    std::filesystem::copy(Testing::SourceDir() + "/data", data, std::filesystem::copy_options::recursive);
    std::ofstream(data + "/Data/config_preset.asset.json")
        << R"({"type": "ConfigPreset", "fields": {"gameCameraName": "Main Camera", "EditorVerbosity": "Normal", "GameVerbosity": "Verbose"}})";
    std::ofstream(data + "/Scenes/Intro.scene.json") << R"({"objects": [
        {"id": 1, "name": "Contents"},
        {"id": 2, "name": "Floor", "parent": 1, "transform": {"position": [0, -3, 0]},
         "components": [{"type": "BoxCollider2D", "fields": {"size": [20, 1]}}]},
        {"id": 3, "name": "Crate", "parent": 1, "tag": "Player", "transform": {"position": [0, 8, 0]},
         "components": [{"type": "Body2D"}, {"type": "BoxCollider2D"}]},
        {"id": 4, "name": "Drop Zone", "parent": 1, "components": [{"type": "KelEntity"},
         {"type": "BoxCollider2D", "fields": {"isTrigger": true, "size": [4, 2]}},
         {"type": "TriggerBehaviour", "fields": {"isActive": true, "list": [)"
                                                     << aTriggerItems << "]}}]},\n"
                                                     << aOthers << "\n]}";
    return data;
}

// The trigger's item calls a relay, and a cycled level timer calls a second relay every second.
std::string FixtureData(const std::string& aDir) {
    return FixtureData(aDir, R"({"target": {"ref": 5}, "port": "Default"})", R"(
        {"id": 5, "name": "Relay", "parent": 1, "components": [{"type": "InteractiveBehaviour", "fields": {"isActive": true}}]},
        {"id": 6, "name": "Clock", "parent": 1, "components": [{"type": "InteractiveTaskManager",
         "fields": {"isActive": true, "activated": true, "list": [{"target": {"ref": 7}, "delay": 1, "port": "Tick"}]}}]},
        {"id": 7, "name": "Clock Relay", "parent": 1, "components": [{"type": "InteractiveBehaviour", "fields": {"isActive": true}}]})");
}

Testing::ProcessResult RunGame(const std::string& aDir, const std::string& aData, int aFrames) {
    const std::string prefs = aDir + "/prefs-" + std::to_string(aFrames);
    std::filesystem::create_directories(prefs);
    std::ofstream(prefs + "/prefs.json")
        << R"({"format": "vexmire-preferences", "version": 1, "values": {"GDPR_Ads": {"type": "int", "value": 2}}})";
    return Testing::RunProcess({Testing::VexmireBinary(), "--headless", "--fixed-dt", "0.0166667", "--frames", std::to_string(aFrames),
                                "--prefs-dir", prefs, "--data-root", aData},
                               240.0);
}

int Count(const std::string& aText, const std::string& aLine) {
    int count = 0;
    for (size_t at = aText.find(aLine); at != std::string::npos; at = aText.find(aLine, at + 1))
        ++count;
    return count;
}

} // namespace

TEST(LevelObjectsProcess, AFallingCrateFiresTheTriggerOnceAndTheLevelTimerTicksEverySecond) {
    Testing::TempDir dir;
    const std::string data = FixtureData(dir.Path());
    const Testing::ProcessResult shorter = RunGame(dir.Path(), data, 700);
    const Testing::ProcessResult longer = RunGame(dir.Path(), data, 1000); // 5 s more
    ASSERT_EQ(shorter.exitCode, 0) << shorter.out << shorter.err;
    ASSERT_EQ(longer.exitCode, 0) << longer.out << longer.err;
    const std::string log = shorter.out + shorter.err;
    EXPECT_EQ(Count(log, "Called by `Crate` to `Default` with ``!"), 1) << log;
    EXPECT_EQ(Count(longer.out + longer.err, "Called by `Crate` to `Default` with ``!"), 1);
    const std::string tick = "Called by `Clock` to `Tick` with ``!";
    const int ticks = Count(log, tick);
    EXPECT_GE(ticks, 3) << log;
    const int more = Count(longer.out + longer.err, tick) - ticks;
    EXPECT_GE(more, 4);
    EXPECT_LE(more, 6);
    EXPECT_EQ(Count(log, "Can't find target"), 0);
}

// The level-object templates in a fixture: a crate tagged "Player" falls through a trigger area
// that calls the door's "Open" and the button's "Default"; the door's list (after its opening
// animation's "end_anim") and the button's list each call a relay.
TEST(LevelObjectsProcess, ATriggerOpensTheDoorAndPressesTheButtonAndBothListsReachTheirRelays) {
    Testing::TempDir dir;
    const std::string data =
        FixtureData(dir.Path(), R"({"target": {"ref": 5}, "port": "Open"}, {"target": {"ref": 6}, "port": "Default"})", R"(
        {"id": 5, "parent": 1, "template": "Prefabs/Level/Door", "name": "Door", "transform": {"position": [6, -2.5, 0]},
         "overrides": [{"path": "", "component": "ActionList", "field": "list", "value": [{"target": {"ref": 7}, "port": "Default"}]}]},
        {"id": 6, "parent": 1, "template": "Prefabs/Level/Button", "name": "Button", "transform": {"position": [-6, -2, 0]},
         "overrides": [{"path": "", "component": "ActionList", "field": "list", "value": [{"target": {"ref": 8}, "port": "Default"}]}]},
        {"id": 7, "name": "Door Relay", "parent": 1, "components": [{"type": "InteractiveBehaviour", "fields": {"isActive": true}}]},
        {"id": 8, "name": "Button Relay", "parent": 1, "components": [{"type": "InteractiveBehaviour", "fields": {"isActive": true}}]})");
    const Testing::ProcessResult run = RunGame(dir.Path(), data, 700);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string log = run.out + run.err;
    EXPECT_EQ(Count(log, "Called by `Door` to `Default` with ``!"), 1) << log;
    EXPECT_EQ(Count(log, "Called by `Button` to `Default` with ``!"), 1) << log;
    EXPECT_LT(log.find("Called by `Button` to `Default` with ``!"),
              log.find("Called by `Door` to `Default` with ``!")); // the door waits for its animation
    EXPECT_EQ(Count(log, "Can't find target"), 0);
    EXPECT_EQ(Count(log, "has no ActionList"), 0);
}
