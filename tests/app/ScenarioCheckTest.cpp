/*
 * Runs the binary's --check-data command on tiny data trees built in a TempDir. Each test first
 * shows that a valid tree passes with exit code 0, then adds faulty files to the same tree and
 * expects exit code 1. The error output must name each faulty file and its first slip, and
 * standard output must give the number of problems. The helpers build the JSON from text, taking
 * as arguments just the parts the tests vary.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TestSupport.h"

namespace {

// The parent folders are made first, since a file stream does not create them and the write would
// silently do nothing. Binary mode keeps line ends as given.
void WriteFile(const std::string& aPath, const std::string& aText) {
    std::filesystem::create_directories(std::filesystem::path(aPath).parent_path());
    std::ofstream(aPath, std::ios::binary) << aText;
}

// Both arguments are pasted in without quotes, so they must be valid JSON: a number such as "1"
// and "true" or "false". The first condition always has id 0, so "1" continues the row and "2"
// leaves a gap.
std::string Scenario(const std::string& aSecondId, const std::string& aGoalDefault) {
    return R"({"type": "KelAIScenario", "fields": {
        "conditions": {"list": [{"id": 0, "name": "seen"}, {"id": )" +
           aSecondId + R"(, "name": "won"}]},
        "actions": [{"name": "Idle", "isDefault": true, "state": {"asset": "Prefabs/Idle"}, "cost": 1}],
        "goals": [{"name": "Win", "isDefault": )" +
           aGoalDefault + R"(, "conditions": [{"id": 0, "value": true}]}]}})";
}

} // namespace

TEST(CheckData, NamesTheFileOfAScenarioWhoseIdsSkipOrThatLacksADefaultGoal) {
    Testing::TempDir root;
    const std::string data = root.Path();
    WriteFile(data + "/ProjectSettings.json", "{}");
    // The scenario's one action refers to Prefabs/Idle, so this template gives the reference a
    // target and keeps the valid tree free of other problems.
    WriteFile(data + "/Prefabs/Idle.prefab.json", R"({"objects": [{"id": 1, "name": "Idle", "components": [{"type": "KelAIState"}]}]})");
    WriteFile(data + "/Data/AI/good.asset.json", Scenario("1", "true"));
    Testing::ProcessResult result = Testing::RunProcess({Testing::VexmireBinary(), "--check-data", "--data-root", data}, 120.0);
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;

    // Each new file breaks one rule and keeps the other: the first has ids 0 and 2 with a default
    // goal, the second has ids 0 and 1 with none.
    WriteFile(data + "/Data/AI/skipping.asset.json", Scenario("2", "true"));
    WriteFile(data + "/Data/AI/aimless.asset.json", Scenario("1", "false"));
    result = Testing::RunProcess({Testing::VexmireBinary(), "--check-data", "--data-root", data}, 120.0);
    EXPECT_EQ(result.exitCode, 1);
    // Positions count from 0, so `won`, the second condition, is at position 1 and should carry
    // that id.
    EXPECT_NE(result.err.find("skipping.asset.json` condition `won` at position 1 has id 2"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("aimless.asset.json` has no default goal"), std::string::npos) << result.err;
    // The valid scenario is still in the tree and must not be drawn into the report.
    EXPECT_EQ(result.err.find("good.asset.json"), std::string::npos) << result.err;
    EXPECT_NE(result.out.find("2 problems"), std::string::npos) << result.out;
}

namespace {

// A creature whose sense writes the zombie's atoms and whose agent plans on aScenario.
std::string Creature(const char* aSense, const char* aScenario) {
    // Sense and agent sit on the same object, which is how the check can pair them. aScenario is a
    // path from the data root without the ".asset.json" suffix.
    return std::string(R"({"objects": [{"id": 1, "name": "Walker", "components": [{"type": ")") + aSense +
           R"("}, {"type": "KelAIAgent", "fields": {"manualUpdate": true, "scenario": {"asset": ")" + aScenario + R"("}}}]}]})";
}

// A scenario whose conditions are aNames, in that order.
std::string Conditions(const std::vector<std::string>& aNames) {
    std::string list;
    // Ids follow the index, so these scenarios never have gaps and differ only in names and order:
    // {"Alarmed", "Alive"} gets ids 0 and 1. The goal below uses id 0, so aNames needs at least
    // one entry.
    for (size_t i = 0; i < aNames.size(); ++i)
        list += (i == 0 ? "" : ", ") + std::string(R"({"id": )") + std::to_string(i) + R"(, "name": ")" + aNames[i] + "\"}";
    return R"({"type": "KelAIScenario", "fields": {"conditions": {"list": [)" + list +
           R"(]}, "actions": [{"name": "Idle", "isDefault": true, "state": {"asset": "Prefabs/Idle"}, "cost": 1}],
           "goals": [{"name": "Win", "isDefault": true, "conditions": [{"id": 0, "value": true}]}]}})";
}

} // namespace

// A creature's sense writes atoms by number, its actions by name: a scenario whose conditions do
// not begin with the sense's names in order is reported, naming the template and the first slip.
TEST(CheckData, ReportsACreatureWhoseScenarioDoesNotBeginWithItsSensesNames) {
    // The order is what counts here: 14 names at positions 0 to 13, matching the numbers by which
    // the sense writes.
    const std::vector<std::string> zombie = {
        "Alarmed",      "Alive",  "Injured", "EnemyIsAlive", "SeeEnemy",          "NearEnemy",        "NearObstacle", "CanDestroyObstacle",
        "PointReached", "MoveTo", "CanJump", "NeedToJump",   "LowerLimitReached", "UpperLimitReached"};
    std::vector<std::string> swapped = zombie;
    // Puts `NearEnemy` at position 4 and `SeeEnemy` at 5; the set of names is unchanged, so only a
    // check of the order can notice.
    std::swap(swapped[4], swapped[5]);
    std::vector<std::string> turret = zombie;
    // The turret's sense writes the zombie's 14 names and then two more, at positions 14 and 15.
    turret.push_back("OnLineOfSight");
    turret.push_back("IsReloaded");
    Testing::TempDir root;
    const std::string data = root.Path();
    WriteFile(data + "/ProjectSettings.json", "{}");
    WriteFile(data + "/Prefabs/Idle.prefab.json", R"({"objects": [{"id": 1, "name": "Idle", "components": [{"type": "KelAIState"}]}]})");
    WriteFile(data + "/Data/AI/zombie.asset.json", Conditions(zombie));
    WriteFile(data + "/Data/AI/turret.asset.json", Conditions(turret));
    WriteFile(data + "/Prefabs/Zombie.prefab.json", Creature("ZombieSense", "Data/AI/zombie"));
    WriteFile(data + "/Prefabs/Turret.prefab.json", Creature("TurretSense", "Data/AI/turret"));
    Testing::ProcessResult result = Testing::RunProcess({Testing::VexmireBinary(), "--check-data", "--data-root", data}, 120.0);
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;

    WriteFile(data + "/Data/AI/swapped.asset.json", Conditions(swapped));
    WriteFile(data + "/Prefabs/Swapped.prefab.json", Creature("ZombieSense", "Data/AI/swapped"));
    // Pairs the turret's sense with the shorter zombie list. The first 14 names agree, so the
    // first slip is at position 14, where the scenario has no condition and the message says
    // `nothing`.
    WriteFile(data + "/Prefabs/ShortTurret.prefab.json", Creature("TurretSense", "Data/AI/zombie"));
    result = Testing::RunProcess({Testing::VexmireBinary(), "--check-data", "--data-root", data}, 120.0);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("Swapped.prefab.json`, object `Walker`: scenario `swapped` has `NearEnemy` as condition 4 where its sense "
                              "writes `SeeEnemy`"),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("ShortTurret.prefab.json`, object `Walker`: scenario `zombie` has `nothing` as condition 14"),
              std::string::npos)
        << result.err;
    // One problem for each template, although both creatures have two positions that do not fit:
    // the check reports the first slip and goes on to the next template.
    EXPECT_NE(result.out.find("2 problems"), std::string::npos) << result.out;
}
