#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "platform/render/PngFile.h"
#include "tests/app/DevToolsBuild.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowRun.h"

namespace {

struct CheatRun {
    Testing::ProcessResult result;
    nlohmann::json values; // the stored preferences after the run
    std::vector<Platform::Image> shots;
};

// A developer run with the overlay: aScript from the start (at 1280x720; with aLevel that level
// at once), a picture at each of aShots.
CheatRun RunWithOverlay(const std::string& aDir, const std::string& aName, const std::string& aScript, const std::vector<int>& aShots,
                        int aFrames, bool aHeadless, const std::string& aLevel = {}) {
    const std::string prefs = Testing::WriteConsentedPrefs(aDir + "/" + aName);
    const std::string script = aDir + "/" + aName + ".txt";
    std::ofstream(script) << aScript;
    std::vector<std::string> command = {
        Testing::VexmireBinary(), "--dev-tools",    "--fixed-dt", "0.0166667",   "--window", "1280x720",    "--frames",
        std::to_string(aFrames),  "--input-script", script,       "--prefs-dir", prefs,      "--data-root", Testing::SourceDir() + "/data"};
    if (!aLevel.empty())
        command.insert(command.end(), {"--level", aLevel, "--seed", "11"});
    if (aHeadless)
        command.insert(command.end(), {"--headless", "--render-all"});
    std::vector<std::string> paths;
    for (const int frame : aShots) {
        paths.push_back(aDir + "/" + aName + "_" + std::to_string(frame) + ".png");
        command.insert(command.end(), {"--screenshot-at", std::to_string(frame) + ":" + paths.back()});
    }
    CheatRun run;
    run.result = Testing::RunProcess(command, 280.0, aHeadless ? std::vector<std::string>{} : Testing::WindowRunEnvironment());
    const nlohmann::json stored = nlohmann::json::parse(Testing::ReadWholeFile(prefs + "/prefs.json"), nullptr, false);
    if (stored.is_object() && stored.contains("values"))
        run.values = stored["values"];
    for (const std::string& path : paths) {
        if (auto image = Platform::PngFile::Read(path))
            run.shots.push_back(std::move(*image));
    }
    return run;
}

// The stored JSON text under aKey, parsed; null when absent.
nlohmann::json Document(const CheatRun& aRun, const std::string& aKey) {
    if (!aRun.values.contains(aKey))
        return nullptr;
    return nlohmann::json::parse(aRun.values[aKey].value("value", std::string()), nullptr, false);
}

// The open button, the alpha typed into the console with Return, then the toolbar's Close.
void ExpectTheTypedAlphaIsStoredOnClose(bool aHeadless) {
    Testing::TempDir dir;
    const std::string script = "300 click btnDebug\n330 type \"-alpha 0,5\\n\"\n360 click btnClose\n";
    const CheatRun run = RunWithOverlay(dir.Path(), aHeadless ? "headless" : "window", script, {350}, 375, aHeadless);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    const nlohmann::json save = Document(run, "tools_save");
    ASSERT_TRUE(save.is_object()) << run.values.dump();
    EXPECT_EQ(save.value("console_transparency", std::string()), "0.5") << save.dump();
    EXPECT_TRUE(Document(run, "levels_slot_0").is_null()) << "no level was unlocked: " << run.values.dump();
    ASSERT_EQ(run.shots.size(), 1u);
}

TEST(DevCheats, TheAlphaTypedInTheConsoleIsStoredWhenTheOverlayCloses) {
    NEED_DEV_TOOLS_BUILD();
    ExpectTheTypedAlphaIsStoredOnClose(true);
}

TEST(DevCheats, TheAlphaTypedInTheConsoleIsStoredTheSameInAWindow) {
    NEED_DEV_TOOLS_BUILD();
    TESTING_NEED_DISPLAY();
    ExpectTheTypedAlphaIsStoredOnClose(false);
}

// The cheat panel's unlock row stores every level unlocked and says so (a run without the click
// stores no levels record: see the alpha runs above).
TEST(DevCheats, TheUnlockRowStoresEveryLevelUnlocked) {
    NEED_DEV_TOOLS_BUILD();
    Testing::TempDir dir;
    const CheatRun run = RunWithOverlay(dir.Path(), "unlock", "300 click btnDebug\n330 click \"Unlock All Levels\"\n", {}, 350, true);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    EXPECT_NE(run.result.out.find("All levels unlocked! Please restart the game."), std::string::npos) << run.result.out;
    const nlohmann::json levels = Document(run, "levels_slot_0");
    ASSERT_TRUE(levels.is_object()) << run.values.dump();
    ASSERT_TRUE(levels.contains("unlocked_levels")) << levels.dump();
    const nlohmann::json& unlocked = levels["unlocked_levels"];
    ASSERT_GT(unlocked.size(), 1u);
    for (const auto& entry : unlocked)
        EXPECT_EQ(entry.dump(), "1") << levels.dump();
}

// On Level_01 the console drops ammunition for the hero's pistol, a pistol with five packs, and a
// knife, which has no ammunition; the hero's magnet collects the packs it drops beside him.
void ExpectTheCommandsDropOnLevel01(bool aHeadless) {
    Testing::TempDir dir;
    const std::string script = "500 click btnDebug\n530 type \"ammo\\n\"\n540 type \"weapon pistol_01\\n\"\n620 type \"ammo 3\\n\"\n"
                               "700 type \"weapon knife_01\\n\"\n706 type \"weapon Knife_01\\n\"\n";
    const CheatRun run = RunWithOverlay(dir.Path(), aHeadless ? "level" : "level_window", script, {790}, 800, aHeadless, "Level_01");
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    // 5 from "ammo", 5 with the pistol, 3 from "ammo 3": every pack is collected.
    EXPECT_EQ(Testing::CountOf(run.result.out, "Picked up `ammo_pistol` x12"), 13u) << run.result.out;
    EXPECT_EQ(run.result.err.find("Can't find the object in the Pool"), std::string::npos) << run.result.err;
    ASSERT_EQ(run.shots.size(), 1u);
}

TEST(DevCheats, TheConsoleCommandsDropAmmunitionAndWeaponsOnLevel01) {
    NEED_DEV_TOOLS_BUILD();
    ExpectTheCommandsDropOnLevel01(true);
}

TEST(DevCheats, TheConsoleCommandsDropTheSameInAWindow) {
    NEED_DEV_TOOLS_BUILD();
    TESTING_NEED_DISPLAY();
    ExpectTheCommandsDropOnLevel01(false);
}

} // namespace
