// The long run: Level_01 played for tens of thousands of frames by seeded random input, every
// frame drawn, under the sanitizers of the test build. It must end cleanly, report nothing, and
// keep no more scene objects or engine entities alive towards its end than early on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace {

// The frames the random input plays after the level is up; SOAK_FRAMES shortens or lengthens it.
int64_t SoakFrames() {
    const char* text = std::getenv("SOAK_FRAMES");
    const int64_t frames = text != nullptr ? std::atoll(text) : 0;
    return frames > 0 ? frames : 30000;
}

constexpr int64_t kStartFrame = 300;    // the level is loaded and playing by then (`--level` skips the prompt)
constexpr int64_t kSettledFrame = 5000; // pools, caches and the level's own spawns have filled up by then
constexpr int64_t kCountEvery = 500;

// Random play with the keyboard and mouse: runs left and right, jumps, shots by key and by button,
// reloads, uses, weapon switches and aim moves, each held for a random while. Never the pause key,
// the self-destruct key or both weapon keys at once (which self-destruct too), so the level keeps
// playing.
std::string RandomInput(uint32_t aSeed, int64_t aFrom, int64_t aTo) {
    std::mt19937 random(aSeed);
    const std::vector<std::string> keys = {"A", "D", "D", "Space", "J", "J", "R", "E", "X"};
    std::uniform_int_distribution<size_t> key(0, keys.size() - 1);
    std::uniform_int_distribution<int> hold(2, 90);
    std::uniform_int_distribution<int> gap(1, 40);
    std::uniform_int_distribution<int> x(0, 1279);
    std::uniform_int_distribution<int> y(0, 719);
    std::map<int64_t, std::vector<std::string>> byFrame;
    for (int64_t frame = aFrom; frame < aTo; frame += gap(random)) {
        if (random() % 3 == 0) {
            byFrame[frame].push_back("mouse move " + std::to_string(x(random)) + " " + std::to_string(y(random)));
            if (random() % 2 == 0) {
                byFrame[frame].push_back("mouse down left");
                byFrame[std::min<int64_t>(frame + hold(random), aTo)].push_back("mouse up left");
            }
            continue;
        }
        const std::string& name = keys[key(random)];
        const int64_t up = std::min<int64_t>(frame + hold(random), aTo);
        byFrame[frame].push_back("key down " + name);
        byFrame[up].push_back("key up " + name);
    }
    std::ostringstream script;
    for (const auto& [frame, lines] : byFrame)
        for (const std::string& line : lines)
            script << frame << ' ' << line << '\n';
    return script.str();
}

// A copy of the data whose hero takes no harm from bullets and blows: each revive adds the hero's
// ragdoll copies to the level (taken copies stay until the level's clean-up), which is the level's
// design, not a leak, and would hide one.
std::string ImmortalHeroData(const std::string& aDir) {
    const std::string data = aDir + "/data";
    std::filesystem::copy(Testing::SourceDir() + "/data", data, std::filesystem::copy_options::recursive);
    const std::string hero = data + "/Prefabs/Hero.prefab.json";
    std::string text = Testing::ReadTextFile(hero);
    const std::string health = "\"type\": \"Health\",\n     \"fields\": {";
    const size_t at = text.find(health);
    if (at == std::string::npos)
        return std::string();
    text.insert(at + health.size(), "\n      \"isImmortal\": true,");
    std::ofstream(hero) << text;
    return data;
}

struct LiveCount {
    int64_t objects = 0;
    int64_t entities = 0;
};

std::map<int64_t, LiveCount> LiveCounts(const std::string& aOut) {
    std::map<int64_t, LiveCount> counts;
    const std::regex line(R"(Live at frame (\d+): (\d+) scene objects, (\d+) entities)");
    for (std::sregex_iterator it(aOut.begin(), aOut.end(), line), end; it != end; ++it)
        counts[std::stoll((*it)[1])] = {std::stoll((*it)[2]), std::stoll((*it)[3])};
    return counts;
}

} // namespace

TEST(Soak, Level01UnderRandomInputEndsCleanlyAndKeepsNoMoreAliveThanEarlyOn) {
    Testing::TempDir dir;
    const std::string prefs = Testing::WriteConsentedPrefs(dir.Path());
    const int64_t end = kStartFrame + SoakFrames();
    const std::string data = ImmortalHeroData(dir.Path());
    ASSERT_FALSE(data.empty()) << "the hero's health is not where the copy looks for it";
    const std::string script = dir.Path() + "/random.txt";
    std::ofstream(script) << RandomInput(20261228, kStartFrame, end);
    // Drawn at the default window size: every frame's drawing work, at a cost the sanitizers allow.
    const std::vector<std::string> command = {Testing::VexmireBinary(),
                                              "--headless",
                                              "--render-all",
                                              "--fixed-dt",
                                              "0.0166667",
                                              "--seed",
                                              "1",
                                              "--frames",
                                              std::to_string(end + 1),
                                              "--level",
                                              "Level_01",
                                              "--input-script",
                                              script,
                                              "--prefs-dir",
                                              prefs,
                                              "--live-counts-every",
                                              std::to_string(kCountEvery),
                                              "--data-root",
                                              data};
    const Testing::ProcessResult run = Testing::RunProcess(command, 3600.0);
    ASSERT_FALSE(run.timedOut);
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 20000);
    for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:", "ERROR"})
        EXPECT_EQ(run.err.find(report), std::string::npos) << report << "\n" << run.err.substr(0, 20000);
    EXPECT_NE(run.out.find("Game state changed to `Gameplay`"), std::string::npos) << run.out.substr(0, 20000);

    const std::map<int64_t, LiveCount> counts = LiveCounts(run.out);
    ASSERT_TRUE(counts.count(kSettledFrame)) << run.out.substr(0, 20000);
    const int64_t last = end / kCountEvery * kCountEvery;
    ASSERT_TRUE(counts.count(last)) << run.out.substr(run.out.size() > 20000 ? run.out.size() - 20000 : 0);
    std::string table;
    for (const auto& [frame, count] : counts)
        table +=
            std::to_string(frame) + ": " + std::to_string(count.objects) + " objects, " + std::to_string(count.entities) + " entities\n";
    // What the level did after it settled, to tell a leak from a pool that grew on a late first use.
    const size_t settled = run.out.find("Live at frame " + std::to_string(kSettledFrame) + ":");
    const std::string after = settled == std::string::npos ? std::string() : run.out.substr(settled, 20000);
    // Bullets, effects and drops come and go, so single counts wander; a leak keeps adding. Over
    // the counts from the settled frame on, the last third's mean stays within the first third's
    // peak.
    std::vector<LiveCount> steady;
    for (const auto& [frame, count] : counts)
        if (frame >= kSettledFrame)
            steady.push_back(count);
    ASSERT_GE(steady.size(), 3u) << table;
    const size_t third = steady.size() / 3;
    const auto peak = [&](int64_t LiveCount::*aField) {
        int64_t most = 0;
        for (size_t i = 0; i < third; ++i)
            most = std::max(most, steady[i].*aField);
        return static_cast<double>(most);
    };
    const auto lateMean = [&](int64_t LiveCount::*aField) {
        double sum = 0.0;
        for (size_t i = steady.size() - third; i < steady.size(); ++i)
            sum += static_cast<double>(steady[i].*aField);
        return sum / static_cast<double>(third);
    };
    EXPECT_LE(lateMean(&LiveCount::objects), peak(&LiveCount::objects)) << table << after;
    EXPECT_LE(lateMean(&LiveCount::entities), peak(&LiveCount::entities)) << table << after;
    std::cout << table;
}
