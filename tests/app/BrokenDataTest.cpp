/*
 * Puts one malformed or extreme file at a time into a fresh copy of the project's data and starts
 * the game binary on it twice. The --check-data run must fail and name the file; the headless run
 * must end with an accepted exit code and no sanitizer output. Small builders make the texts, and
 * the list of cases feeds a parameterized test. A last test covers a data root that does not
 * exist.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace {

// The text is a std::string rather than a C string because the WAV case holds zero bytes.
struct BrokenFile {
    const char* name;
    const char* file; // under the data root, replacing the project's own
    std::string text;
};

// GoogleTest finds this by argument-dependent lookup and prints the short name, instead of dumping
// a text that can run to 200,000 brackets.
void PrintTo(const BrokenFile& aFile, std::ostream* aOut) { *aOut << aFile.name; }

// Nested(2) gives `[[]]`: well-formed JSON, so depth is the only thing hard about it.
std::string Nested(int aDepth) { return std::string(static_cast<size_t>(aDepth), '[') + std::string(static_cast<size_t>(aDepth), ']'); }

std::string Pool(const std::string& aItem) { return R"({"type": "KelPoolPreset", "fields": {"items": [)" + aItem + "]}}"; }

// A WAV whose data chunk claims 4 GB but holds 64 bytes.
std::string LyingWav() {
    // Little-endian, as RIFF wants it: 22050 is 0x5622 and becomes the bytes 22 56 00 00.
    auto word = [](uint32_t aValue) {
        return std::string{static_cast<char>(aValue & 0xFF), static_cast<char>(aValue >> 8 & 0xFF), static_cast<char>(aValue >> 16 & 0xFF),
                           static_cast<char>(aValue >> 24 & 0xFF)};
    };
    // The RIFF size is true: 4 bytes of `WAVE`, 24 of the format chunk and 8 of the data header
    // make 36, plus 64 of samples.
    std::string wav = "RIFF" + word(36 + 64) + "WAVEfmt " + word(16);
    // PCM, one channel, 22050 Hz, 16 bits: 2 bytes a frame and so 44100 a second. The braces build
    // the string from single characters, so its zero bytes are kept.
    wav += std::string{1, 0, 1, 0} + word(22050) + word(44100) + std::string{2, 0, 16, 0};
    // The claimed size lies 16 below 2^32, so adding the 44 bytes before the samples in 32-bit
    // arithmetic would wrap to 28 and slip past a simple bounds test.
    return wav + "data" + word(0xFFFFFFF0u) + std::string(64, '\0');
}

std::vector<BrokenFile> Cases() {
    // Left open on purpose: each case that uses it appends its own initialSize and the closing
    // brace.
    const std::string spark = R"({"prefab": {"asset": "Prefabs/Pools/SampleSpark"}, )";
    // 2000000000 still fits a signed 32-bit integer, so HugePool parses and only its size is
    // unreasonable. 1e999 is valid JSON grammar but beyond the range of a double, while NaN is no
    // JSON at all. In MixerCycle each group is the other's parent, so a walk upwards finds no
    // root.
    return {
        {"NestedInAField", "Data/Pools/sample_pool.asset.json", Pool(spark + R"("initialSize": )" + Nested(20000) + "}")},
        {"NestedDeeperInTheSettings", "ProjectSettings.json", R"({"layers": )" + Nested(100000) + "}"},
        {"HugePool", "Data/Pools/sample_pool.asset.json", Pool(spark + R"("initialSize": 2000000000})")},
        {"MixerCycle", "Audio/MasterMixer.mixer.json",
         R"({"groups": [{"name": "Music", "parent": "Sfx"}, {"name": "Sfx", "parent": "Music"}]})"},
        {"LyingWav", "Sounds/sfx_shot.wav", LyingWav()},
        {"TruncatedScene", "Scenes/Intro.scene.json", R"({"objects": [{"id": 1, "name": "Cam)"},
        {"MissingTemplate", "Data/Pools/sample_pool.asset.json",
         Pool(R"({"prefab": {"asset": "Prefabs/NoSuchTemplate"}, "initialSize": 1})")},
        {"HugeNumber", "Data/Pools/sample_pool.asset.json", Pool(spark + R"("initialSize": 1e999})")},
        {"NaNLiteral", "Data/Pools/sample_pool.asset.json", Pool(spark + R"("initialSize": NaN})")},
    };
}

class BrokenData : public testing::TestWithParam<BrokenFile> {};

// Each broken file is named by --check-data, which fails; a headless run with it ends on its own
// without a crash or a sanitizer report.
TEST_P(BrokenData, IsReportedByTheCheckAndSurvivedByARun) {
    const BrokenFile& broken = GetParam();
    Testing::TempDir root;
    const std::string data = root.Path() + "/data";
    std::filesystem::copy(Testing::SourceDir() + "/data", data, std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(std::filesystem::path(data + "/" + broken.file).parent_path());
    std::ofstream(data + "/" + broken.file, std::ios::binary | std::ios::trunc) << broken.text;
    // Drops only the last extension: sample_pool.asset.json gives `sample_pool.asset`,
    // sfx_shot.wav gives `sfx_shot`.
    const std::string leaf = std::filesystem::path(broken.file).stem().string();

    const Testing::ProcessResult check = Testing::RunProcess({Testing::VexmireBinary(), "--check-data", "--data-root", data}, 180.0);
    EXPECT_EQ(check.exitCode, 1) << check.out << check.err.substr(0, 2000);
    EXPECT_NE(check.err.find(leaf), std::string::npos) << check.err.substr(0, 2000);

    std::filesystem::create_directories(root.Path() + "/prefs");
    const Testing::ProcessResult run = Testing::RunProcess({Testing::VexmireBinary(), "--headless", "--frames", "90", "--fixed-dt",
                                                            "0.0166667", "--data-root", data, "--prefs-dir", root.Path() + "/prefs"},
                                                           180.0);
    // The run may carry on despite the bad file (0) or refuse to go on (2); any other code fails.
    EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 2) << run.exitCode << "\n" << run.err.substr(0, 3000);
    EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << run.err.substr(0, 3000);
    // UndefinedBehaviorSanitizer prints this phrase and by default lets the program continue, so
    // the exit code alone would not show it.
    EXPECT_EQ(run.err.find("runtime error"), std::string::npos) << run.err.substr(0, 3000);
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenData, testing::ValuesIn(Cases()), [](const auto& aInfo) { return std::string(aInfo.param.name); });

// A missing root gives 2 in both modes, which sets it apart from the 1 that --check-data returns
// for bad content.
TEST(DataRoot, AMissingFolderStopsTheRunNamingIt) {
    for (const std::vector<std::string>& mode : {std::vector<std::string>{"--headless", "--frames", "1"}, {"--check-data"}}) {
        std::vector<std::string> command = {Testing::VexmireBinary(), "--data-root", "/no/such/folder"};
        command.insert(command.end(), mode.begin(), mode.end());
        const Testing::ProcessResult result = Testing::RunProcess(command, 60.0);
        EXPECT_EQ(result.exitCode, 2) << mode[0];
        EXPECT_NE(result.err.find("/no/such/folder"), std::string::npos) << result.err;
    }
}

} // namespace
