#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/PngFile.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowRun.h"

namespace Testing {

// Pixels of the money labels' gold, brighter than any coin.
inline int MoneyLabelPixels(const Platform::Image& aImage) {
    int count = 0;
    for (int y = 0; y < aImage.Height; ++y)
        for (int x = 0; x < aImage.Width; ++x) {
            const uint8_t* p = aImage.At(x, y);
            count += p[0] > 235 && p[1] > 195 && p[1] < 235 && p[2] < 120 ? 1 : 0;
        }
    return count;
}

// The seed of the runs that walk or shoot over Level_01 (keys and touch sticks over its coins to the
// practice dummy, the zombies shot for an achievement): one whose set piece at x 4-5 throws nothing
// onto the route or into the line of fire. Any new
// body in Level_01 changes what the set piece does with a seed, so a change of the level may need
// another one here.
constexpr const char* kRouteSeed = "7";

constexpr int kLevelClickFrame = 310; // "Play" pressed; the level is in by frame 480 and plays from the tap on

struct LevelRun {
    ProcessResult result;
    std::vector<std::optional<Platform::Image>> frames;
};

// Level_01 of the data copy aData from "Play" and the tap, with the hero's entry moved to aSpawnX, aKeys after
// the click, a 1280x720 frame at each of aFrames (in aDir) and the journal in aDir/journal.json.
inline LevelRun PlayLevel01(const std::string& aData, const std::string& aDir, float aSpawnX, const std::string& aKeys,
                            const std::vector<int>& aFrames, bool aHeadless) {
    EXPECT_TRUE(MoveLevelEntry(aData, aSpawnX));
    const std::string prefs = WriteConsentedPrefs(aDir);
    const std::string script = aDir + "/play.txt";
    std::ofstream(script) << PlayAndTapLines(kLevelClickFrame) << aKeys;
    std::vector<std::string> command = {VexmireBinary()};
    if (aHeadless)
        command.insert(command.end(), {"--headless", "--render-all"}); // every frame drawn, as in a window
    const std::vector<std::string> options = {"--fixed-dt",     "0.0166667",
                                              "--window",       "1280x720",
                                              "--frames",       std::to_string(aFrames.back() + 1),
                                              "--input-script", script,
                                              "--prefs-dir",    prefs,
                                              "--data-root",    aData,
                                              "--journal",      aDir + "/journal.json"};
    command.insert(command.end(), options.begin(), options.end());
    for (int frame : aFrames) {
        command.push_back("--screenshot-at");
        command.push_back(std::to_string(frame) + ":" + aDir + "/frame" + std::to_string(frame) + ".png");
    }
    LevelRun run;
    run.result = RunProcess(command, 300.0, aHeadless ? std::vector<std::string>{} : WindowRunEnvironment());
    for (int frame : aFrames)
        run.frames.push_back(Platform::PngFile::Read(aDir + "/frame" + std::to_string(frame) + ".png"));
    return run;
}

// Takes the mind (agent and body machine) out of the zombie template of the data copy aData, so its
// zombies stand as targets instead of walking up to the hero; false when the template no longer
// ends its root's components with them.
inline bool WithoutZombieMind(const std::string& aData) {
    const std::string zombie = aData + "/Prefabs/Creatures/Zombie.prefab.json";
    std::string text = ReadTextFile(zombie);
    const size_t mind = text.find("    },\n    {\n     \"type\": \"KelAIAgent\"");
    const size_t end = mind == std::string::npos ? mind : text.find("\n   ]", mind);
    if (end == std::string::npos)
        return false;
    text.replace(mind, end - mind, "    }");
    std::ofstream(zombie) << text;
    return true;
}

// A headless run at 60 steps a second and 1280 x 720 on the repository's data, with consented
// preferences in aDir, its journal at aDir/journal.json: the input script file aScriptFile, the
// level aLevel straight away (none: from the lobby), aFrames frames and the screenshots aShots
// ("FRAME:PATH" each).
inline ProcessResult PlayScriptFile(const std::string& aDir, const std::string& aLevel, const std::string& aScriptFile, int aFrames,
                                    const std::vector<std::string>& aShots) {
    std::vector<std::string> command = {VexmireBinary(),  "--headless",
                                        "--fixed-dt",     "0.0166667",
                                        "--window",       "1280x720",
                                        "--frames",       std::to_string(aFrames),
                                        "--input-script", aScriptFile,
                                        "--prefs-dir",    WriteConsentedPrefs(aDir),
                                        "--data-root",    SourceDir() + "/data",
                                        "--journal",      aDir + "/journal.json"};
    if (!aLevel.empty()) {
        command.push_back("--level");
        command.push_back(aLevel);
    }
    for (const std::string& shot : aShots) {
        command.push_back("--screenshot-at");
        command.push_back(shot);
    }
    return RunProcess(command, 300.0);
}

// Level_01 in a (virtual) X window, started beside its exit ("Level_01@exit_spawn") on the
// repository's data with the preferences aPrefs, its output in aLog.
inline WindowRun Level01AtItsExitInAWindow(const std::string& aPrefs, const std::string& aLog) {
    return WindowRun({"--window", "1280x720", "--frames", "100000", "--level", "Level_01@exit_spawn", "--prefs-dir", aPrefs, "--data-root",
                      SourceDir() + "/data"},
                     aLog);
}

// In the window aWindow of a level started at "Level_01@exit_spawn": D held with a jump every
// second until the exit freezes the level ("Debriefing" in aLog), at most 30 s; a screenshot aShot
// (when given) a second into the walk. False when the level did not end.
inline bool WalkToTheExitInAWindow(const std::string& aWindow, const std::string& aLog, const std::string& aShot = "") {
    if (Xdo({"keydown", "--window", aWindow, "d"}).exitCode != 0)
        return false;
    bool ended = false;
    for (int i = 0; i < 120 && !ended; ++i) {
        if (i % 4 == 0)
            Xdo({"key", "--window", aWindow, "space"});
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        if (i == 4 && !aShot.empty())
            (void)RunProcess({"import", "-window", aWindow, aShot}, 20.0);
        ended = ReadTextFile(aLog).find("Game state changed to `Debriefing`") != std::string::npos;
    }
    Xdo({"keyup", "--window", aWindow, "d"});
    return ended;
}

// Clicks the window at (aX, aY) every half second, at most 20 times, until aLog shows aText.
inline void ClickUntilLogged(const std::string& aWindow, int aX, int aY, const std::string& aLog, const std::string& aText) {
    for (int i = 0; i < 20 && ReadTextFile(aLog).find(aText) == std::string::npos; ++i) {
        Xdo({"mousemove", "--window", aWindow, std::to_string(aX), std::to_string(aY), "click", "1"});
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
}

} // namespace Testing
