#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/PngFile.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowRun.h"

namespace {

constexpr int kClickFrame = 310; // "Play" pressed; Level_01 plays from about frame 420

size_t Count(const std::string& aText, const std::string& aWhat) {
    size_t count = 0;
    for (size_t at = aText.find(aWhat); at != std::string::npos; at = aText.find(aWhat, at + 1))
        ++count;
    return count;
}

// Where the screenshots of these runs are kept for a look after the test.
std::string ShotsDir() {
    const std::string dir = ::testing::TempDir() + "drops_and_revive";
    std::filesystem::create_directories(dir);
    return dir;
}

struct LevelRun {
    Testing::ProcessResult result;
    std::string journal;
    std::vector<std::optional<Platform::Image>> frames;
};

// Level_01 from "Play" (and a key at the tap-to-start prompt) with a verbose log, the hero's entry
// at aSpawnX, aKeys after the click and a 1280x720 frame at each of aFrames (kept as
// aName_<frame>.png). The keys and frames are counted as if the level started without the prompt:
// both are moved by the frames the prompt adds.
LevelRun Play(const std::string& aDir, float aSpawnX, const std::string& aKeys, const std::vector<int>& aFrames, bool aHeadless,
              const std::string& aName) {
    const std::string data = aDir + "/data";
    std::filesystem::copy(Testing::SourceDir() + "/data", data, std::filesystem::copy_options::recursive);
    std::ofstream(data + "/Data/config_preset.asset.json")
        << R"({"type": "ConfigPreset", "fields": {"gameCameraName": "Main Camera", "EditorVerbosity": "Normal", "GameVerbosity": "Verbose"}})";
    EXPECT_TRUE(Testing::MoveLevelEntry(data, aSpawnX));
    const std::string prefs = Testing::WriteConsentedPrefs(aDir);
    const std::string script = aDir + "/play.txt";
    std::ofstream(script) << Testing::PlayAndTapLines(kClickFrame) << Testing::ShiftedLines(aKeys, Testing::kTapShiftFrames);
    LevelRun run;
    run.journal = aDir + "/journal.jsonl";
    std::vector<std::string> command = {Testing::VexmireBinary()};
    if (aHeadless)
        command.push_back("--headless");
    const std::vector<std::string> options = {
        "--fixed-dt",     "0.0166667", "--seed",      "3",
        "--window",       "1280x720",  "--frames",    std::to_string(aFrames.back() + Testing::kTapShiftFrames + 1),
        "--input-script", script,      "--journal",   run.journal,
        "--prefs-dir",    prefs,       "--data-root", data};
    command.insert(command.end(), options.begin(), options.end());
    const std::string shots = ShotsDir();
    for (int frame : aFrames) {
        command.push_back("--screenshot-at");
        command.push_back(std::to_string(frame + Testing::kTapShiftFrames) + ":" + shots + "/" + aName + "_" + std::to_string(frame) +
                          ".png");
    }
    run.result = Testing::RunProcess(command, 300.0, aHeadless ? std::vector<std::string>{} : Testing::WindowRunEnvironment());
    for (int frame : aFrames)
        run.frames.push_back(Platform::PngFile::Read(shots + "/" + aName + "_" + std::to_string(frame) + ".png"));
    std::cout << "screenshots: " << shots << "/" << aName << "_*.png\n";
    return run;
}

// Pixels of the revive orb's pale blue glow.
int OrbPixels(const Platform::Image& aImage) {
    int count = 0;
    for (int y = 0; y < aImage.Height; ++y)
        for (int x = 0; x < aImage.Width; ++x) {
            const uint8_t* p = aImage.At(x, y);
            count += p[2] > 230 && p[1] > 170 && p[1] < 225 && p[0] > 100 && p[0] < 160 ? 1 : 0;
        }
    return count;
}

// The journal's haptics of the `Kill` preset (its pattern, the device having no rich motor).
size_t KillHaptics(const std::string& aJournal) {
    size_t count = 0;
    std::ifstream lines(aJournal);
    for (std::string line; std::getline(lines, line);)
        count += line.find("\"service\":\"Haptics\"") != std::string::npos && line.find("\"pattern\":\"RigidImpact\"") != std::string::npos;
    return count;
}

// The set piece blows up its dummy and crates: each of them leaves with one Kill haptic and drops
// its coins, which the magnet brings into the hero's inventory as he walks up.
TEST(DropsAndRevive, TheSetPiecesKillsDropCoinsThatTheMagnetBringsIn) {
    Testing::TempDir dir;
    const LevelRun run = Play(dir.Path(), 0.0f, "840 key down D\n880 key up D\n", {700, 1000}, true, "set_piece");
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    const std::string& log = run.result.out;
    size_t eliminated = 0;
    for (const char* name : {"`Target Dummy` is eliminated", "`Crate D` is eliminated", "`Crate E` is eliminated"})
        eliminated += Count(log, name);
    ASSERT_GE(eliminated, 1u) << log;
    EXPECT_EQ(KillHaptics(run.journal), eliminated) << Testing::ReadTextFile(run.journal);
    EXPECT_GE(Count(log, "Select to drop: "), 1u) << "the loot's groups were thinned";
    const size_t gameplay = log.find("Game state changed to `Gameplay`");
    ASSERT_NE(gameplay, std::string::npos);
    EXPECT_GE(Count(log.substr(gameplay), "Picked up `coin_"), 1u) << log;
}

// Past the wall: E at the grenade launcher takes it into the free second slot; E at the knife
// swaps it for the pistol in the hand, which drops with its rounds. V blows the hero up: the bars
// close, the orb flies from the body to the spawn point and he stands there again at full health.
void ExpectPickUpSwapDeathAndRevival(bool aHeadless) {
    Testing::TempDir dir;
    const std::string keys = "560 key down D\n568 key up D\n600 key down E\n604 key up E\n"
                             "640 key down D\n665 key up D\n700 key down E\n704 key up E\n760 key down V\n764 key up V\n";
    const LevelRun run = Play(dir.Path(), 12.9f, keys, {650, 720, 900, 1100}, aHeadless, aHeadless ? "headless" : "window");
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    const std::string& log = run.result.out;
    const size_t launcher = log.find("Picked up `grenade_launcher_01` into `Weapon2`");
    const size_t swap = log.find("Swapped `pistol_01` (6 loaded) out of `Weapon1` for `knife_01`");
    const size_t died = log.find("The hero `Hero` died");
    const size_t stands = log.find("The hero `Hero` stands again at 12.9");
    ASSERT_NE(launcher, std::string::npos) << log;
    ASSERT_NE(swap, std::string::npos) << log;
    ASSERT_NE(died, std::string::npos) << log;
    ASSERT_NE(stands, std::string::npos) << log;
    EXPECT_LT(launcher, swap);
    EXPECT_LT(swap, died);
    EXPECT_LT(died, stands);
    EXPECT_NE(log.find("with 3.000000 of 3.000000", stands), std::string::npos) << log.substr(stands, 200);
    EXPECT_EQ(Count(log, "stands again"), 1u);
    for (const auto& frame : run.frames)
        ASSERT_TRUE(frame);
    EXPECT_LT(OrbPixels(*run.frames[1]), 50) << "the orb rests unseen";
    EXPECT_GT(OrbPixels(*run.frames[2]), 1000) << "the orb flies to the spawn point";
    EXPECT_LT(OrbPixels(*run.frames[3]), 50) << "and rests again";
}

TEST(DropsAndRevive, TheHeroPicksUpSwapsDiesAndComesBackThroughAnOrb) { ExpectPickUpSwapDeathAndRevival(true); }

TEST(DropsAndReviveWindow, TheHeroPicksUpSwapsDiesAndComesBackInAWindowToo) {
    TESTING_NEED_DISPLAY();
    ExpectPickUpSwapDeathAndRevival(false);
}

} // namespace
