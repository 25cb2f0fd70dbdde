/*
 * Tests the options for scripted input, journal, audio output and shown ads, first by calling
 * ParseOptions and then by running the game binary headless. The process tests write an input
 * script into a TempDir, run a set number of frames at a fixed time step and read back what the
 * run left: the journal, the WAV file and the error output. With the step fixed, frame numbers
 * translate directly into simulated seconds, which the checks on time and length rely on.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/app/Options.h"
#include "platform/audio/AudioClip.h"
#include "platform/services/AdCard.h"
#include "tests/support/TestSupport.h"

using Testing::RunProcess;
using Testing::VexmireBinary;

TEST(RuntimeOptions, ParseTheScriptJournalAndAudioFiles) {
    // Mixes both spellings, a value as the next argument and a value after an equals sign.
    const auto parsed = Platform::ParseOptions({"--input-script", "in.txt", "--journal=j.jsonl", "--audio-out", "mix.wav"});
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.options.inputScript, "in.txt");
    EXPECT_EQ(parsed.options.journalPath, "j.jsonl");
    EXPECT_EQ(parsed.options.audioOut, "mix.wav");
    // An empty value after the equals sign is refused just like a value that is missing
    // altogether.
    EXPECT_FALSE(Platform::ParseOptions({"--journal="}).ok);
    EXPECT_FALSE(Platform::ParseOptions({"--input-script"}).ok);
}

TEST(RuntimeOptions, ParseTheAdsToShow) {
    // The value reads frame:kind:unit, where the unit may be left out and then becomes "test".
    // Repeating the option adds a further ad, kept in the order given.
    const auto parsed = Platform::ParseOptions({"--show-ad", "5:rewarded:unit-r", "--show-ad=0:interstitial"});
    ASSERT_TRUE(parsed.ok) << parsed.error;
    ASSERT_EQ(parsed.options.adShows.size(), 2u);
    EXPECT_EQ(parsed.options.adShows[0].frame, 5);
    EXPECT_TRUE(parsed.options.adShows[0].rewarded);
    EXPECT_EQ(parsed.options.adShows[0].adUnitId, "unit-r");
    EXPECT_EQ(parsed.options.adShows[1].frame, 0);
    EXPECT_FALSE(parsed.options.adShows[1].rewarded);
    EXPECT_EQ(parsed.options.adShows[1].adUnitId, "test");
    // In turn: no frame, a frame that is no number, a negative frame, an unknown kind, a colon
    // with no unit after it, and an empty kind.
    for (const char* bad : {"rewarded", "x:rewarded", "-1:rewarded", "5:video", "5:rewarded:", "5:"}) {
        const auto refused = Platform::ParseOptions({"--show-ad", bad});
        EXPECT_FALSE(refused.ok) << bad;
        EXPECT_NE(refused.error.find("--show-ad"), std::string::npos) << refused.error;
    }
}

// The card of an ad asked for by --show-ad takes a scripted click on its close area: the ad ends
// early, and a rewarded one without its reward.
TEST(RuntimeOptions, AScriptedClickClosesTheAdAHeadlessRunShows) {
    Testing::TempDir dir;
    const std::string script = dir.Path() + "/input.txt";
    // The size has to equal the --window value below, or the click would miss the close area.
    const Platform::Rect close = Platform::AdCard::CloseArea(320, 180);
    // Frame 40 at 0.02 s a frame is 0.8 s, which is why the dismissal must be logged before 1.0 s;
    // the run itself goes on to 1.2 s.
    std::ofstream(script) << "40 mouse move " << close.Center().x << " " << close.Center().y << "\n40 mouse down left\n41 mouse up left\n";
    const std::string journal = dir.Path() + "/journal.jsonl";
    const auto result = RunProcess({VexmireBinary(), "--headless", "--window", "320x180", "--frames", "60", "--fixed-dt", "0.02",
                                    "--show-ad", "1:rewarded:unit-r", "--input-script", script, "--journal", journal},
                                   60.0);
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    std::vector<std::string> events;
    std::ifstream lines(journal);
    for (std::string line; std::getline(lines, line);) {
        // With exceptions turned off, a line that does not parse gives a discarded value, which
        // the is_object check then skips.
        const auto entry = nlohmann::json::parse(line, nullptr, false);
        // The game's own ads, which the boot requests, are not the scripted one.
        if (!entry.is_object() || entry.value("service", "") != "Ads" || !entry.contains("fields") || !entry["fields"].is_object() ||
            entry["fields"].value("adUnitId", "") != "unit-r")
            continue;
        events.push_back(entry.value("event", ""));
        if (events.back() == "Dismissed") {
            EXPECT_EQ(entry["fields"].value("playedToEnd", ""), "false") << line;
            EXPECT_LT(entry.value("time", 0.0), 1.0) << line; // the click, not the ad's own end
        }
    }
    // The whole list must match in order, so an added event for a granted reward would fail the
    // test too.
    EXPECT_EQ(events, (std::vector<std::string>{"Load", "Loaded", "Show", "Shown", "Impression", "Dismissed"}));
}

TEST(RuntimeOptions, AHeadlessRunWritesItsMixAndJournalAndWarnsOfBadScriptLines) {
    Testing::TempDir dir;
    const std::string script = dir.Path() + "/input.txt";
    std::ofstream(script) << "0 connect 1 \"Script Pad\"\n2 key down Space\n3 key up Space\n4 fly away\n";
    const std::string journal = dir.Path() + "/journal.jsonl";
    const std::string mix = dir.Path() + "/mix.wav";
    const auto result = RunProcess({VexmireBinary(), "--headless", "--frames", "50", "--fixed-dt", "0.02", "--input-script", script,
                                    "--journal", journal, "--audio-out", mix},
                                   60.0);
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.err.find("input.txt:4"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("cannot be read"), std::string::npos) << result.err; // the game's data files are all there
    EXPECT_TRUE(std::ifstream(journal).good());
    const auto clip = Platform::AudioClip::LoadWavFile(mix);
    ASSERT_NE(clip, nullptr);
    // 50 times 0.02 s is one second, so the mix is expected at 48000 frames a second, as long as
    // the simulated time however fast the run was.
    EXPECT_EQ(clip->Frames(), 48000); // 50 frames of 0.02 s
}

TEST(RuntimeOptions, HelpNamesThem) {
    const auto result = RunProcess({VexmireBinary(), "--help"});
    // Only standard output is searched, so the help text has to go there and not to the error
    // stream.
    for (const char* option : {"--input-script", "--journal", "--audio-out", "--show-ad"}) {
        EXPECT_NE(result.out.find(option), std::string::npos) << option;
    }
}
