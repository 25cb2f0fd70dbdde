#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/render/PngFile.h"
#include "platform/services/AdCard.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowRun.h"

namespace {

constexpr int kShowFrame = 290;                         // the lobby is up; the card shows half a second later
constexpr int kClickFrame = 330;                        // "Play" pressed while the card covers it
constexpr int kFrames = 560 + Testing::kTapShiftFrames; // long enough for a started level to reach the Gameplay state

struct AdRun {
    Testing::ProcessResult result;
    std::string journal;
    std::string shot;
};

// The game at 1280x720 with consent stored; "Play" clicked by script at kClickFrame, an
// interstitial of the game's ad unit shown from kShowFrame on when aShowAd; without the ad a key
// at the level's tap-to-start prompt.
AdRun RunWithClickOnPlay(const std::string& aDir, bool aShowAd, bool aHeadless = true) {
    AdRun run{{}, aDir + "/journal.jsonl", aDir + "/card.png"};
    const std::string script = aDir + "/click.txt";
    std::ofstream(script) << (aShowAd ? Testing::PlayClickLines(kClickFrame) : Testing::PlayAndTapLines(kClickFrame));
    std::vector<std::string> command = {Testing::VexmireBinary()};
    if (aHeadless)
        command.insert(command.end(), {"--headless", "--render-all"}); // every frame drawn, as in a window
    const std::vector<std::string> options = {"--fixed-dt",      "0.0166667",
                                              "--window",        "1280x720",
                                              "--frames",        std::to_string(kFrames),
                                              "--input-script",  script,
                                              "--screenshot-at", std::to_string(kClickFrame + 1) + ":" + run.shot,
                                              "--journal",       run.journal,
                                              "--prefs-dir",     Testing::WriteConsentedPrefs(aDir)};
    command.insert(command.end(), options.begin(), options.end());
    if (aShowAd) {
        command.push_back("--show-ad");
        command.push_back(std::to_string(kShowFrame) + ":interstitial:vexmire-interstitial");
    }
    run.result = Testing::RunProcess(command, 240.0, aHeadless ? std::vector<std::string>{} : Testing::WindowRunEnvironment());
    return run;
}

// The journal's lines of the ad network with that event.
std::vector<std::string> AdLines(const std::string& aJournal, const std::string& aEvent) {
    std::vector<std::string> lines;
    std::istringstream text(Testing::ReadTextFile(aJournal));
    for (std::string line; std::getline(text, line);) {
        if (line.find("\"service\":\"Ads\"") != std::string::npos && line.find("\"event\":\"" + aEvent + "\"") != std::string::npos)
            lines.push_back(line);
    }
    return lines;
}

TEST(AdsProcess, AtBootBothAdsAreRequestedWithTheSettingsIdsAndGetReady) {
    Testing::TempDir dir;
    const AdRun run = RunWithClickOnPlay(dir.Path(), false);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    const std::vector<std::string> loads = AdLines(run.journal, "Load");
    ASSERT_GE(loads.size(), 2u);
    EXPECT_NE(loads[0].find(R"("format":"Interstitial","adUnitId":"vexmire-interstitial")"), std::string::npos) << loads[0];
    EXPECT_NE(loads[1].find(R"("format":"Rewarded","adUnitId":"vexmire-rewarded")"), std::string::npos) << loads[1];
    const std::string& log = run.result.out;
    EXPECT_NE(log.find("AdInterstitial ► Video is Ready."), std::string::npos) << log;
    EXPECT_NE(log.find("AdRewarded ► Video is Ready."), std::string::npos) << log;
    // The remote "ad_delay" of the stand-in's values reaches the wrapper.
    EXPECT_NE(log.find("Interstitial delay set to `60` sec"), std::string::npos) << log;
    // Without an ad the click on "Play" starts the level.
    EXPECT_NE(log.find("Game state changed to `Gameplay`"), std::string::npos) << log;
}

TEST(AdsProcess, AClickOnPlayWhileAnAdCardIsUpIsTheAdsClickAndStartsNoLevel) {
    Testing::TempDir dir;
    const AdRun run = RunWithClickOnPlay(dir.Path(), true);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    EXPECT_EQ(AdLines(run.journal, "Shown").size(), 1u) << Testing::ReadTextFile(run.journal);
    EXPECT_EQ(AdLines(run.journal, "Clicked").size(), 1u) << "the press on the card is the ad's click";
    EXPECT_EQ(AdLines(run.journal, "Dismissed").size(), 1u) << "the ad played to its end";
    EXPECT_EQ(run.result.out.find("Game state changed to `Gameplay`"), std::string::npos) << run.result.out;
    // The card covered the lobby at the click: its interstitial panel fills the middle.
    const auto frame = Platform::PngFile::Read(run.shot);
    ASSERT_TRUE(frame.has_value());
    const uint8_t* middle = frame->At(frame->Width / 2, frame->Height / 2);
    EXPECT_EQ(middle[0], 40);
    EXPECT_EQ(middle[1], 92);
    EXPECT_EQ(middle[2], 170);
}

// The same in a window under the X server: the real pointer path reaches the card, not "Play".
TEST(AdsProcess, InAWindowTheCardAlsoTakesTheClickOnPlay) {
    TESTING_NEED_DISPLAY();
    Testing::TempDir dir;
    const AdRun run = RunWithClickOnPlay(dir.Path(), true, false);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    EXPECT_EQ(AdLines(run.journal, "Clicked").size(), 1u) << Testing::ReadTextFile(run.journal);
    EXPECT_EQ(run.result.out.find("Game state changed to `Gameplay`"), std::string::npos) << run.result.out;
}

} // namespace
