#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/PngFile.h"
#include "tests/app/LevelRuns.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowRun.h"

namespace {

using Platform::Image;
using Testing::CountOf;

// Where the screenshots of these runs are kept for a look after the test.
std::string ShotsDir() {
    const std::string dir = ::testing::TempDir() + "world_hud";
    std::filesystem::create_directories(dir);
    return dir;
}

struct HudRun {
    Testing::ProcessResult result;
    std::optional<Image> frame;
};

// vexmire on a verbose data copy (aEdit may change it first) with the script aScript and the seed
// aSeed, one 1280x720 frame at aShotFrame kept as aName.png, headless or in the X window.
HudRun RunVexmire(const std::string& aDir, const std::string& aScript, int aSeed, int aShotFrame, const std::string& aName, bool aHeadless,
                  const std::function<void(const std::string&)>& aEdit = {}) {
    const std::string data = Testing::VerboseDataCopy(aDir);
    if (aEdit)
        aEdit(data);
    const std::string prefs = Testing::WriteConsentedPrefs(aDir);
    const std::string shot = ShotsDir() + "/" + aName + ".png";
    std::vector<std::string> command = {Testing::VexmireBinary()};
    if (aHeadless)
        command.insert(command.end(), {"--headless", "--render-all"});
    const std::vector<std::string> options = {"--fixed-dt",     "0.0166667", "--seed",          std::to_string(aSeed),
                                              "--window",       "1280x720",  "--frames",        std::to_string(aShotFrame + 30),
                                              "--input-script", aScript,     "--prefs-dir",     prefs,
                                              "--data-root",    data,        "--screenshot-at", std::to_string(aShotFrame) + ":" + shot};
    command.insert(command.end(), options.begin(), options.end());
    HudRun run;
    run.result = Testing::RunProcess(command, 300.0, aHeadless ? std::vector<std::string>{} : Testing::WindowRunEnvironment());
    run.frame = Platform::PngFile::Read(shot);
    std::cout << "screenshot: " << shot << "\n";
    return run;
}

std::string Walkthrough() { return Testing::SourceDir() + "/tests/app/scripts/level_01_walkthrough.input"; }

// From "Play" with the hero's entry moved past the wall (12.9): a step right to the grenade
// launcher, E takes it.
std::string LauncherScript(const std::string& aDir) {
    const std::string script = aDir + "/launcher.txt";
    std::ofstream(script) << Testing::PlayAndTapLines(310) << "608 key down D\n616 key up D\n648 key down E\n652 key up E\n";
    return script;
}

void MoveEntryPastTheWall(const std::string& aData) { EXPECT_TRUE(Testing::MoveLevelEntry(aData, 12.9f)); }

// Pixels of a white bubble's body in the upper half of the frame.
int BubblePixels(const Image& aImage) {
    int count = 0;
    for (int y = 0; y < aImage.Height / 2; ++y)
        for (int x = 0; x < aImage.Width; ++x) {
            const uint8_t* p = aImage.At(x, y);
            count += p[0] > 240 && p[1] > 240 && p[2] > 240 ? 1 : 0;
        }
    return count;
}

// The walkthrough takes the route's coins: each pick-up of money shows its label, and labels of
// pick-ups close together add up, so there are fewer labels than coins.
TEST(WorldHud, TheWalkthroughShowsMoneyLabelsRisingOverTheCoinsItTakes) {
    Testing::TempDir dir;
    const HudRun run = RunVexmire(dir.Path(), Walkthrough(), 11, 1047, "walkthrough_labels", true);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    const std::string& log = run.result.out;
    const size_t gameplay = log.find("Game state changed to `Gameplay`");
    ASSERT_NE(gameplay, std::string::npos) << log;
    const std::string played = log.substr(gameplay);
    const size_t coins = CountOf(played, "Picked up `coin_");
    const size_t labels = CountOf(played, "FlyingLabelsController ► Label `+");
    EXPECT_GE(coins, 6u) << played;
    EXPECT_GE(labels, 1u) << played;
    EXPECT_LE(labels, coins);
    EXPECT_EQ(CountOf(run.result.err, "Can't find label"), 0u);
    ASSERT_TRUE(run.frame);
    EXPECT_GT(Testing::MoneyLabelPixels(*run.frame), 20) << "a money label over the coins";
}

TEST(WorldHud, WithTheLabelsTemplateListEmptyTheWalkthroughWarnsInstead) {
    Testing::TempDir dir;
    const HudRun run = RunVexmire(dir.Path(), Walkthrough(), 11, 1047, "walkthrough_no_labels", true, [](const std::string& aData) {
        const std::string view = aData + "/UI/FlyingLabelsView/FlyingLabelsView.prefab.json";
        std::string text = Testing::ReadTextFile(view);
        const std::string list = R"("labels": [{"prefab": {"ref": 3}, "kind": "Default", "quantity": 8}])";
        const size_t at = text.find(list);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, list.size(), R"("labels": [])");
        std::ofstream(view, std::ios::trunc) << text;
    });
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    const std::string& log = run.result.out;
    EXPECT_GE(CountOf(run.result.err, "Can't find label `Default` kind."), 1u) << run.result.err;
    EXPECT_EQ(CountOf(log, "FlyingLabelsController ► Label `"), 0u);
    ASSERT_TRUE(run.frame);
    EXPECT_LT(Testing::MoneyLabelPixels(*run.frame), 5);
}

// Picking up the grenade launcher may make the hero remark on it: with seed 4 the draw speaks, a
// white bubble types the remark over him; with seed 3 it stays silent.
void ExpectTheLauncherRemark(bool aHeadless) {
    struct Case {
        int seed;
        bool speaks;
    };
    for (const Case c : {Case{4, true}, Case{3, false}}) {
        if (!aHeadless && !c.speaks)
            continue; // the window run shows the bubble; the silent draw is the same headless
        SCOPED_TRACE(c.seed);
        Testing::TempDir dir;
        const std::string name = std::string(aHeadless ? "headless" : "window") + "_launcher_seed" + std::to_string(c.seed);
        const HudRun run = RunVexmire(dir.Path(), LauncherScript(dir.Path()), c.seed, 700, name, aHeadless, MoveEntryPastTheWall);
        ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
        const std::string& log = run.result.out;
        ASSERT_NE(log.find("Picked up `grenade_launcher_01` into `Weapon2`"), std::string::npos) << log;
        // The remarks on a new gun, as the text table has them in English.
        size_t remarks = 0;
        for (const char* text :
             {"Now we're talking!", "Nice piece of iron.", "This will do nicely.", "Let's try this one out.", "A new toy!"})
            remarks += CountOf(log, std::string("DialogueController ► White bubble `") + text + "` over `Hero`");
        ASSERT_TRUE(run.frame);
        if (c.speaks) {
            EXPECT_EQ(remarks, 1u) << log;
            EXPECT_GT(BubblePixels(*run.frame), 3000) << "the white bubble over the hero";
        } else {
            EXPECT_EQ(remarks, 0u) << log;
            EXPECT_LT(BubblePixels(*run.frame), 300);
        }
    }
}

TEST(WorldHud, AtTheGrenadeLauncherASpeakingDrawPutsAWhiteBubbleOverTheHero) { ExpectTheLauncherRemark(true); }

// In a window: the walkthrough's money labels and the launcher's bubble, drawn as headless.
TEST(WorldHudWindow, TheLabelsAndTheBubbleShowInAWindowToo) {
    TESTING_NEED_DISPLAY();
    ExpectTheLauncherRemark(false);
    Testing::TempDir dir;
    const HudRun run = RunVexmire(dir.Path(), Walkthrough(), 11, 1047, "window_walkthrough_labels", false);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    ASSERT_TRUE(run.frame);
    EXPECT_GT(Testing::MoneyLabelPixels(*run.frame), 20);
}

} // namespace
