#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/TestSupport.h"

namespace {

void WriteFile(const std::string& aPath, const std::string& aText) {
    std::filesystem::create_directories(std::filesystem::path(aPath).parent_path());
    std::ofstream(aPath, std::ios::binary) << aText;
}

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
    WriteFile(data + "/Prefabs/Idle.prefab.json", R"({"objects": [{"id": 1, "name": "Idle", "components": [{"type": "KelAIState"}]}]})");
    WriteFile(data + "/Data/AI/good.asset.json", Scenario("1", "true"));
    Testing::ProcessResult result = Testing::RunProcess({Testing::VexmireBinary(), "--check-data", "--data-root", data}, 120.0);
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;

    WriteFile(data + "/Data/AI/skipping.asset.json", Scenario("2", "true"));
    WriteFile(data + "/Data/AI/aimless.asset.json", Scenario("1", "false"));
    result = Testing::RunProcess({Testing::VexmireBinary(), "--check-data", "--data-root", data}, 120.0);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("skipping.asset.json` condition `won` at position 1 has id 2"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("aimless.asset.json` has no default goal"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("good.asset.json"), std::string::npos) << result.err;
    EXPECT_NE(result.out.find("2 problems"), std::string::npos) << result.out;
}
