/*
 * Breaks a temporary copy of the project's data in several ways at once, then runs the game binary
 * over it a single time with --check-data. A table pairs each fault with the text expected in the
 * error output. Faults made by editing a project file are applied in a loop, the others come from
 * files written after it, and all must be in place before the process starts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/TestSupport.h"

namespace {

// Binary mode keeps every byte as stored. A file that cannot be opened reads as an empty string,
// which Replace then turns into false.
std::string ReadFile(const std::string& aPath) {
    std::ifstream file(aPath, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// An output stream creates no folders, so the parent path is made first. The temporary stream
// closes at the end of its statement, so the text is on disk before another process reads it.
void WriteFile(const std::string& aPath, const std::string& aText) {
    std::filesystem::create_directories(std::filesystem::path(aPath).parent_path());
    std::ofstream(aPath, std::ios::binary) << aText;
}

// Replaces the first aFrom in a file of the copy; false when the file does not hold it.
bool Replace(const std::string& aFile, const std::string& aFrom, const std::string& aTo) {
    std::string text = ReadFile(aFile);
    const size_t at = text.find(aFrom);
    if (at == std::string::npos)
        return false;
    text.replace(at, aFrom.size(), aTo);
    WriteFile(aFile, text);
    return true;
}

// The rig is sound in itself: its one attachment asks for region `hero/head`, and the fault arises
// only from the atlas it is paired with below.
constexpr const char* kRig = R"({"bones": [{"name": "root"}], "slots": [{"name": "Head", "bone": "root", "attachment": "head"}],
  "skins": {"default": {"Head": {"head": {"path": "hero/head", "width": 1, "height": 1}}}}})";

} // namespace

// One copy of the project's data with one broken art reference of each kind: each is reported
// by name and the check fails.
TEST(CheckData, ReportsEachKindOfBrokenArtReference) {
    Testing::TempDir temp;
    const std::string data = temp.Path() + "/data";
    std::filesystem::copy(Testing::SourceDir() + "/data", data, std::filesystem::copy_options::recursive);
    const struct {
        const char* kind;
        const char* file; // in the copy; empty: the case adds files of its own
        const char* from;
        const char* to;
        const char* reported; // a text of the report
    } cases[] = {
        {"picture sprite", "/Scenes/Intro.scene.json", "Sprites/Backdrops/Sky", "Sprites/Backdrops/Skies",
         "picture `Sprites/Backdrops/Skies`"},
        {"atlas", "/Data/Things/coin_gold.asset.json", "\"UI/Atlases/Things\"", "\"UI/Atlases/Thingz\"", "atlas `UI/Atlases/Thingz`"},
        {"atlas sprite", "/Data/Things/coin_silver.asset.json", "\"coin_silver_shop\"", "\"coin_platinum_shop\"",
         "no sprite `coin_platinum_shop`"},
        {"sprite widget name", "/UI/LobbyView/LobbyView.prefab.json", "\"spriteName\": \"button\"", "\"spriteName\": \"buton\"",
         "has no sprite `buton`"},
        {"label font", "/UI/LobbyView/LobbyView.prefab.json", "\"text\": \"VEXMIRE\"",
         "\"text\": \"VEXMIRE\", \"fontPath\": \"Fonts/Nowhere.ttf\"", "`Fonts/Nowhere.ttf` opens no font"},
        {"material shader", "", "", "", "no shader is registered as `Shaders/Nowhere`"},
        {"rig file", "", "", "", "Broken.skeleton.json"},
        {"rig name", "", "", "", "`Rigs/Missing` names no rig"},
        {"rig region", "", "", "", "lacks region `hero/head` of rig `Rigs/Hero`"},
    };
    for (const auto& c : cases) {
        // Stops the test if the project's data no longer holds the text to break, since the
        // missing report would otherwise look like a failure of the check. Two cases edit
        // LobbyView.prefab.json; each reads the file anew, so both changes stay in it.
        if (*c.file != '\0') {
            ASSERT_TRUE(Replace(data + c.file, c.from, c.to)) << c.kind;
        }
    }
    WriteFile(data + "/Materials/Broken.material.json", R"({"shader": "Shaders/Nowhere"})");
    // The only bone names a parent that the file does not define.
    WriteFile(data + "/Rigs/Broken.skeleton.json", R"({"bones": [{"name": "root", "parent": "nobody"}]})");
    WriteFile(data + "/Rigs/Hero.skeleton.json", kRig);
    // Lost names a rig that has no file. Hero names the rig written above but draws it from the
    // Common atlas, which gives the missing region.
    WriteFile(data + "/Prefabs/RigHolders.prefab.json", R"({"objects": [
        {"id": 1, "name": "Holders"},
        {"id": 2, "name": "Lost", "parent": 1, "components": [{"type": "SkeletonAnimation", "fields": {"rig": "Rigs/Missing"}}]},
        {"id": 3, "name": "Hero", "parent": 1, "components": [{"type": "SkeletonAnimation", "fields": {"rig": "Rigs/Hero"}},
            {"type": "SkeletonRenderer", "fields": {"atlas": {"asset": "UI/Atlases/Common"}}}]}
    ]})");

    const Testing::ProcessResult result =
        Testing::RunProcess({Testing::VexmireBinary(), "--check-data", "--data-root", data, "--prefs-dir", temp.Path() + "/prefs"}, 120.0);
    EXPECT_EQ(result.exitCode, 1) << result.out;
    // One run must report all the faults, so a check that stopped at the first would fail here.
    for (const auto& c : cases)
        EXPECT_NE(result.err.find(c.reported), std::string::npos) << c.kind << "\n" << result.err;
}
