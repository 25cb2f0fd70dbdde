#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/ImageCompare.h"
#include "platform/render/PngFile.h"
#include "tests/app/LevelRuns.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowRun.h"

namespace {

// Level_01 from "Play" and the tap, the hero entering at x 8 and aiming to the right (at the
// pointer); six shots (three for each zombie) from frame 640 on, one every 30 frames.
constexpr int kClickFrame = 310;
constexpr int kSpawnX = 8;
constexpr int kLastShotFrame = 790;
constexpr int kPopupFrame = kLastShotFrame + 90; // the completion popup is up by then (it stays 6 s)
constexpr int kFrames = kPopupFrame + 1;

std::string ShotLines() {
    std::string lines = "490 mouse move 1200 330\n";
    for (int frame = 640; frame <= kLastShotFrame; frame += 30)
        lines += std::to_string(frame) + " key down J\n" + std::to_string(frame + 2) + " key up J\n";
    return lines;
}

bool Replace(std::string& aText, const std::string& aFrom, const std::string& aTo) {
    const size_t at = aText.find(aFrom);
    if (at != std::string::npos)
        aText.replace(at, aFrom.size(), aTo);
    return at != std::string::npos;
}

// A verbose copy of the game's data whose Level_01 has two zombies where the practice dummy stands.
// Its zombies have no mind (no agent, no body machine): targets that stand, so the six shots are the
// whole fight and every run of it is the same.
std::string TwoZombiesData(const std::string& aDir) {
    const std::string data = Testing::VerboseDataCopy(aDir);
    EXPECT_TRUE(Testing::MoveLevelEntry(data, static_cast<float>(kSpawnX)));
    const std::string level = data + "/Scenes/Level_01.scene.json";
    std::string scene = Testing::ReadTextFile(level);
    const std::string dummy =
        R"("template": "Prefabs/Level/TargetDummy", "name": "Practice Dummy", "transform": {"position": [11.6, 0.975, 0], "scale": [1.25, 1.5, 1]}})";
    EXPECT_TRUE(Replace(scene, dummy,
                        R"("template": "Prefabs/Creatures/Zombie", "name": "Near Zombie", "transform": {"position": [11.2, 0, 0]}})"));
    const std::string second =
        R"(    {"id": 1150, "parent": 1, "name": "Far Zombie", "template": "Prefabs/Creatures/Zombie", "transform": {"position": [11.9, 0, 0]}})";
    EXPECT_TRUE(Replace(scene, "}\n  ]\n}", "},\n" + second + "\n  ]\n}"));
    std::ofstream(level) << scene;
    EXPECT_TRUE(Testing::WithoutZombieMind(data)) << "the zombie's agent and machine close its root's components";
    return data;
}

struct FightRun {
    Testing::ProcessResult result;
    std::vector<std::string> designEvents;
    std::vector<std::string> metricsAchievements; // the "name" of each Achievement event the metrics service got
    std::optional<Platform::Image> popupFrame;
};

// One run of the fight with the preferences folder aPrefs (kept between runs: a restart).
FightRun Fight(const std::string& aData, const std::string& aPrefs, const std::string& aDir, const std::string& aName, bool aHeadless) {
    const std::string script = aDir + "/" + aName + ".txt";
    std::ofstream(script) << Testing::PlayAndTapLines(kClickFrame) << ShotLines();
    const std::string journal = aDir + "/" + aName + ".jsonl";
    const std::string shot = aDir + "/" + aName + ".png";
    std::vector<std::string> command = {Testing::VexmireBinary()};
    if (aHeadless)
        command.insert(command.end(), {"--headless", "--render-all"});
    const std::vector<std::string> options = {"--fixed-dt",      "0.0166667",
                                              "--seed",          Testing::kRouteSeed,
                                              "--window",        "1280x720",
                                              "--frames",        std::to_string(kFrames),
                                              "--input-script",  script,
                                              "--prefs-dir",     aPrefs,
                                              "--data-root",     aData,
                                              "--journal",       journal,
                                              "--screenshot-at", std::to_string(kPopupFrame) + ":" + shot};
    command.insert(command.end(), options.begin(), options.end());
    FightRun run;
    run.result = Testing::RunProcess(command, 300.0, aHeadless ? std::vector<std::string>{} : Testing::WindowRunEnvironment());
    std::ifstream file(journal);
    for (std::string line; std::getline(file, line);) {
        const auto entry = nlohmann::json::parse(line, nullptr, false);
        if (!entry.is_object())
            continue;
        if (entry.value("service", "") == "Analytics" && entry.value("event", "") == "DesignEvent")
            run.designEvents.push_back(entry["fields"].value("eventId", ""));
        if (entry.value("service", "") == "Metrics" && entry.value("event", "") == "Event" &&
            entry["fields"].value("name", "") == "Achievement")
            run.metricsAchievements.push_back(entry["fields"].value("param.name", ""));
    }
    run.popupFrame = Platform::PngFile::Read(shot);
    return run;
}

// The bottom-centre strip of a frame where popups stand.
Platform::Image PopupStrip(const Platform::Image& aFrame) {
    const int left = aFrame.Width * 170 / 640;
    const int top = aFrame.Height * 260 / 360;
    Platform::Image strip(aFrame.Width * 470 / 640 - left, aFrame.Height * 345 / 360 - top);
    for (int y = 0; y < strip.Height; ++y)
        std::memcpy(strip.At(0, y), aFrame.At(left, top + y), static_cast<size_t>(strip.Width) * 4);
    return strip;
}

int Count(const std::vector<std::string>& aList, const std::string& aWhat) {
    int count = 0;
    for (const std::string& item : aList)
        count += item == aWhat ? 1 : 0;
    return count;
}

// The stored achievements document's goal of that achievement; an empty object when absent.
nlohmann::json StoredGoal(const std::string& aPrefs, const std::string& aGoal) {
    const auto prefs = nlohmann::json::parse(Testing::ReadTextFile(aPrefs + "/prefs.json"), nullptr, false);
    if (!prefs.is_object() || !prefs.contains("values") || !prefs["values"].contains("achievements_slot_0"))
        return nlohmann::json::object();
    const auto document = nlohmann::json::parse(prefs["values"]["achievements_slot_0"].value("value", ""), nullptr, false);
    if (!document.is_object() || !document.contains("goals") || !document["goals"].contains(aGoal))
        return nlohmann::json::object();
    return document["goals"][aGoal];
}

void KillTwoZombiesThenRestart(bool aHeadless) {
    Testing::TempDir dir;
    const std::string data = TwoZombiesData(dir.Path());
    const std::string prefs = Testing::WriteConsentedPrefs(dir.Path());
    const FightRun first = Fight(data, prefs, dir.Path(), "first", aHeadless);
    ASSERT_EQ(first.result.exitCode, 0) << first.result.out << first.result.err;
    EXPECT_EQ(Testing::CountOf(first.result.out, "`Near Zombie` falls as the ragdoll"), 1u) << first.result.out;
    EXPECT_EQ(Testing::CountOf(first.result.out, "`Far Zombie` falls as the ragdoll"), 1u) << first.result.out;
    // The second kill achieves SecondBlood: its event goes out once, and the document is stored.
    EXPECT_EQ(Count(first.designEvents, "Achievement:namesecond_blood"), 1);
    EXPECT_EQ(first.metricsAchievements, std::vector<std::string>{"second_blood"});
    const nlohmann::json goal = StoredGoal(prefs, "SecondBlood");
    ASSERT_TRUE(goal.contains("is_achieved")) << Testing::ReadTextFile(prefs + "/prefs.json");
    EXPECT_EQ(goal.value("is_achieved", ""), "True");

    // After a restart the achievement reads achieved from the store: the same two kills send no
    // event and show no popup, and the zombie count goes on from 2.
    const FightRun second = Fight(data, prefs, dir.Path(), "second", aHeadless);
    ASSERT_EQ(second.result.exitCode, 0) << second.result.out << second.result.err;
    EXPECT_EQ(Testing::CountOf(second.result.out, "`Far Zombie` falls as the ragdoll"), 1u) << second.result.out;
    EXPECT_EQ(Count(second.designEvents, "Achievement:namesecond_blood"), 0);
    EXPECT_TRUE(second.metricsAchievements.empty());
    EXPECT_EQ(StoredGoal(prefs, "SecondBlood").value("is_achieved", ""), "True");

    ASSERT_TRUE(first.popupFrame.has_value() && second.popupFrame.has_value());
    const std::string name = aHeadless ? "achievement_popup_headless.png" : "achievement_popup_window.png";
    Platform::PngFile::Write(::testing::TempDir() + name, *first.popupFrame);
    std::cout << "screenshot: " << ::testing::TempDir() << name << "\n";
    // The same fight, the same frame: only the first run has the popup at the bottom.
    EXPECT_GT(Platform::CompareImages(PopupStrip(*first.popupFrame), PopupStrip(*second.popupFrame), 10).MismatchedPixels, 3000)
        << "no SecondBlood popup after the second kill";
}

TEST(AchievementsProcess, KillingTwoZombiesShowsSecondBloodWhichAfterARestartReadsAchieved) { KillTwoZombiesThenRestart(true); }

TEST(AchievementsProcess, InAWindowTheSecondBloodPopupShows) {
    TESTING_NEED_DISPLAY();
    KillTwoZombiesThenRestart(false);
}

} // namespace
