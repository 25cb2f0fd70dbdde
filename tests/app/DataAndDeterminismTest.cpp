/*
 * Starts the built program as a child process and judges it only by its exit code and by what it
 * prints. One pair of tests runs the data check, on the project's own data and on a small tree
 * broken on purpose; the other pair runs it headless for repeatable output and for refused option
 * values. Every test launches its own processes, so none depends on another having run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/TestSupport.h"

namespace {

// The temporary stream closes at the end of the statement, so the text is written out before a
// process is started to read it. The parent directory must already exist, since opening a file
// doesn't create it.
void WriteFile(const std::string& aPath, const std::string& aText) { std::ofstream(aPath, std::ios::binary) << aText; }

} // namespace

TEST(CheckData, TheProjectsDataIsValid) {
    const Testing::ProcessResult result =
        Testing::RunProcess({Testing::VexmireBinary(), "--check-data", "--data-root", Testing::SourceDir() + "/data"}, 120.0);
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_NE(result.out.find("0 problems"), std::string::npos) << result.out;
}

TEST(CheckData, ReportsEveryBrokenFileByNameAndFails) {
    Testing::TempDir root;
    const std::string data = root.Path();
    std::filesystem::create_directories(data + "/Scenes");
    std::filesystem::create_directories(data + "/Data");
    WriteFile(data + "/ProjectSettings.json", R"({"layers": ["Default"], "scenes": ["Scenes/Start", "Scenes/Gone"], "fixedStep": -1})");
    WriteFile(data + "/Scenes/Start.scene.json", R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "NoSuchThing"}]}]})");
    WriteFile(data + "/Data/broken.asset.json", R"({"type": )");
    WriteFile(data + "/Data/notes.json", R"([1, 2)");
    const Testing::ProcessResult result = Testing::RunProcess({Testing::VexmireBinary(), "--check-data", "--data-root", data}, 120.0);
    EXPECT_EQ(result.exitCode, 1);
    for (const char* expected : {"Scenes/Gone", "NoSuchThing", "broken.asset.json", "notes.json", "fixedStep"}) {
        EXPECT_NE(result.err.find(expected), std::string::npos) << expected << "\n" << result.err;
    }
    // Two problems come from the settings (the scene without a file and the negative step), one
    // from the unknown component, and one from each of the two files cut off mid-JSON: 2 + 1 + 2 =
    // 5.
    EXPECT_NE(result.out.find("5 problems"), std::string::npos) << result.out;
}

TEST(HeadlessRun, TwoIdenticalRunsLogTheSame) {
    const std::vector<std::string> command = {
        Testing::VexmireBinary(), "--headless", "--frames", "120", "--fixed-dt", "0.0166667", "--seed", "1"};
    const Testing::ProcessResult first = Testing::RunProcess(command, 120.0);
    const Testing::ProcessResult second = Testing::RunProcess(command, 120.0);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(second.exitCode, 0) << second.err;
    // The whole text is compared, so a single log line holding a wall-clock time or an address
    // would fail this.
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(first.err, second.err);
}

TEST(HeadlessRun, RejectsBadClockAndSeedValues) {
    // The first entry names its type so that the loop can deduce the list's element type from it.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--fixed-dt", "0"}, {"--fixed-dt", "abc"}, {"--fixed-dt", "2"}, {"--seed", "-1"}, {"--data-root", ""}}) {
        std::vector<std::string> command = {Testing::VexmireBinary(), "--headless", "--frames", "1"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        const Testing::ProcessResult result = Testing::RunProcess(command, 60.0);
        EXPECT_EQ(result.exitCode, 2) << arguments[0] << " " << arguments[1];
        EXPECT_NE(result.err.find(arguments[0]), std::string::npos) << result.err;
    }
}
