/*
 * Boots the real game executable on an empty preferences folder and checks that the consent popup
 * holds the boot until it is answered. The headless tests write a script of clicks keyed by frame,
 * run the game to its last frame, and then judge what it left behind: its output, the stored
 * preferences, the journal of ad network calls and, in one case, a screenshot. An answer has to
 * show up the same way in the log, the store and the journal. The last test repeats the accepting
 * path in a window with a real pointer, reading the log while the game still runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/PngFile.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowRun.h"

namespace {

// The popup has slid in well before this frame of a 60 fps boot with nothing stored.
constexpr int kAskFrame = 160;

struct ConsentRun {
    Testing::ProcessResult result;
    nlohmann::json prefs;              // the store's document after the run
    std::vector<std::string> consents; // what the ad network was told, in order
    std::string shot;
};

// A headless boot in a consent language with a fresh preferences folder and a script of clicks.
ConsentRun RunWithClicks(const std::string& aDir, const std::string& aName, const std::string& aScript, int aFrames,
                         const std::string& aShotAt = {}) {
    // Each run has its own folder, script and journal, all derived from aName, so two runs sharing
    // one aDir need different names or the second would start with the first one's answer stored.
    const std::string prefs = aDir + "/prefs_" + aName;
    std::filesystem::create_directories(prefs);
    const std::string script = aDir + "/" + aName + ".txt";
    // The temporary stream closes at the end of this statement, so the script is completely on
    // disk before the game is started.
    std::ofstream(script) << aScript;
    const std::string journal = aDir + "/" + aName + ".jsonl";
    ConsentRun run;
    std::vector<std::string> command = {Testing::VexmireBinary(),
                                        "--headless",
                                        "--language",
                                        "English",
                                        "--fixed-dt",
                                        "0.0166667",
                                        "--frames",
                                        std::to_string(aFrames),
                                        "--window",
                                        "1280x720",
                                        "--input-script",
                                        script,
                                        "--journal",
                                        journal,
                                        "--prefs-dir",
                                        prefs,
                                        "--data-root",
                                        Testing::SourceDir() + "/data"};
    // Without a frame no screenshot is requested and `shot` stays empty; with "160" the option's
    // argument becomes "160:<path>".
    if (!aShotAt.empty()) {
        run.shot = aDir + "/" + aName + ".png";
        command.insert(command.end(), {"--screenshot-at", aShotAt + ":" + run.shot});
    }
    run.result = Testing::RunProcess(command, 180.0);
    // Exceptions are off: a missing or broken store gives a discarded value, which StoredConsent
    // turns into -1, so the test fails on an expectation rather than on a throw.
    run.prefs = nlohmann::json::parse(Testing::ReadTextFile(prefs + "/prefs.json"), nullptr, false);
    std::ifstream lines(journal);
    for (std::string line; std::getline(lines, line);) {
        const auto entry = nlohmann::json::parse(line, nullptr, false);
        // The is_object test has to come first, because value() throws on anything but an object,
        // including the discarded result of a line that did not parse.
        if (entry.is_object() && entry.value("event", "") == "SetUserConsent")
            run.consents.push_back(entry["fields"].value("consent", ""));
    }
    return run;
}

// Gives -1 when no answer is stored, which keeps "never asked" apart from 1 (denied) and 2
// (allowed). The checks run from the outside in, since indexing a const document with an absent
// key is undefined.
int StoredConsent(const nlohmann::json& aPrefs) {
    if (!aPrefs.is_object() || !aPrefs.contains("values") || !aPrefs["values"].contains("GDPR_Ads"))
        return -1;
    return aPrefs["values"]["GDPR_Ads"].value("value", -1);
}

TEST(ConsentProcess, AcceptingTheSwitchAsItStandsAllowsPersonalisedAds) {
    Testing::TempDir dir;
    const ConsentRun run = RunWithClicks(dir.Path(), "accept", std::to_string(kAskFrame) + " click Accept\n", 360);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    const std::string& out = run.result.out;
    const size_t allow = out.find("Allow.");
    ASSERT_NE(allow, std::string::npos) << out;
    EXPECT_NE(out.find("ConsentState"), std::string::npos);
    // The search starts at the answer's position, so a lobby that opened before the answer would
    // not satisfy it.
    EXPECT_NE(out.find("Lobby shown", allow), std::string::npos) << "the lobby follows the answer";
    EXPECT_EQ(StoredConsent(run.prefs), 2);
    EXPECT_EQ(run.consents, (std::vector<std::string>{"true"}));
    // A click whose target is missing is only reported on stderr and leaves the exit code at 0, so
    // this is what shows the scripted click found its button.
    EXPECT_EQ(run.result.err.find("no active widget"), std::string::npos) << run.result.err;
}

TEST(ConsentProcess, TurningTheSwitchOffFirstDeniesThem) {
    Testing::TempDir dir;
    // The switch is clicked at frame 160 and Accept follows at 180, a third of a second later, so
    // the answer is given with the switch already changed.
    const ConsentRun run = RunWithClicks(
        dir.Path(), "deny", std::to_string(kAskFrame) + " click PersonalizedAd\n" + std::to_string(kAskFrame + 20) + " tap Accept\n", 360);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    EXPECT_NE(run.result.out.find("Denie."), std::string::npos) << run.result.out;
    EXPECT_EQ(run.result.out.find("Allow."), std::string::npos);
    EXPECT_NE(run.result.out.find("Lobby shown"), std::string::npos);
    EXPECT_EQ(StoredConsent(run.prefs), 1);
    EXPECT_EQ(run.consents, (std::vector<std::string>{"false"}));
}

TEST(ConsentProcess, WithoutAnAnswerThePopupHoldsTheBootAndAClickOnNothingIsReported) {
    Testing::TempDir dir;
    // At frame 5 the popup is not up yet, so the click finds no Accept; the remaining frames pass
    // without an answer.
    const ConsentRun run = RunWithClicks(dir.Path(), "wait", "5 click Accept\n", 360);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    EXPECT_NE(run.result.err.find("no active widget is named `Accept`"), std::string::npos) << run.result.err;
    EXPECT_EQ(run.result.out.find("Lobby shown"), std::string::npos) << "only Accept leaves the popup";
    EXPECT_TRUE(run.consents.empty());
}

// Relative luminance of an sRGB colour (WCAG 2).
double Luminance(const uint8_t* aPixel) {
    // Undoes the sRGB encoding of one channel: values 0 to 10 take the linear branch (10 / 255 =
    // 0.0392), 11 and up the power curve. 255 gives 1, so white has luminance 1 and black 0.
    auto channel = [](uint8_t aValue) {
        const double c = aValue / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(aPixel[0]) + 0.7152 * channel(aPixel[1]) + 0.0722 * channel(aPixel[2]);
}

TEST(ConsentProcess, TheDescriptionReadsLightOnTheDarkPanel) {
    Testing::TempDir dir;
    const ConsentRun run = RunWithClicks(dir.Path(), "shot", "", kAskFrame + 10, std::to_string(kAskFrame));
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    const auto image = Platform::PngFile::Read(run.shot);
    ASSERT_TRUE(image.has_value());
    // The pixel index below uses 1280 as the row length, so another width would read the wrong
    // pixels.
    ASSERT_EQ(image->Width, 1280);
    // The description's box: 680 x 120 around (0, 62) from the screen's centre, rows counted from the top.
    std::map<uint32_t, int> colours;
    double lightest = 0.0;
    // Rows 243 to 352 and columns 310 to 969: the scan stays 5 pixels inside the box vertically
    // and 10 horizontally.
    for (int y = 360 - 62 - 55; y < 360 - 62 + 55; ++y) {
        for (int x = 640 - 330; x < 640 + 330; ++x) {
            const uint8_t* p = image->Pixels.data() + (static_cast<size_t>(y) * 1280 + static_cast<size_t>(x)) * 4;
            // Packs red into the lowest byte, then green and blue, leaving alpha out; (16, 32, 48)
            // becomes 0x302010. The background is unpacked in the same order.
            ++colours[static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16)];
            lightest = std::max(lightest, Luminance(p));
        }
    }
    // The most frequent colour is taken as the panel, which holds as long as the panel is flat and
    // the text covers less of the box than it does.
    const auto panel = std::max_element(colours.begin(), colours.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    const uint8_t background[3] = {static_cast<uint8_t>(panel->first), static_cast<uint8_t>(panel->first >> 8),
                                   static_cast<uint8_t>(panel->first >> 16)};
    // The WCAG contrast ratio, from 1 to 21, with 4.5 the AA minimum for normal text. Dark text on
    // a light panel would fail too: the lightest pixel would then be the panel itself and the
    // ratio about 1.
    const double contrast = (lightest + 0.05) / (Luminance(background) + 0.05);
    EXPECT_GE(contrast, 4.5) << "the text on the panel";
    // Smoothed glyph edges blend text and panel into many shades, while an empty flat box would
    // have a single colour.
    EXPECT_GT(colours.size(), 20u) << "the box holds drawn text";
}

// Waits until the file holds the text; false when it did not come in time.
bool WaitForText(const std::string& aPath, const std::string& aText, double aSeconds) {
    return Testing::WaitForText(aPath, aText, 1, aSeconds);
}

// In a (virtual) X window a real pointer click on Accept answers the popup and the lobby opens.
TEST(ConsentWindow, AClickOnAcceptInAWindowReachesTheLobby) {
    TESTING_NEED_DISPLAY();
    Testing::TempDir dir;
    const std::string log = dir.Path() + "/out.txt";
    const std::string prefs = dir.Path() + "/prefs";
    std::filesystem::create_directories(prefs);
    // No input script is passed, so only the pointer click below can answer the popup.
    Testing::WindowRun game({"--window", "640x360", "--language", "English", "--frames", "3000", "--prefs-dir", prefs, "--data-root",
                             Testing::SourceDir() + "/data"},
                            log);
    ASSERT_FALSE(game.Window().empty()) << game.Problem();
    ASSERT_TRUE(WaitForText(log, "Menu scene loaded", 60.0)) << Testing::ReadTextFile(log);
    std::this_thread::sleep_for(std::chrono::seconds(2)); // the popup slides in
    // Shows the popup is still holding the boot, so the "Lobby shown" awaited later can only come
    // after the click.
    EXPECT_EQ(Testing::ReadTextFile(log).find("Lobby shown"), std::string::npos);
    // Accept's centre: 150 UI pixels below the middle, half size in a 360 px high window.
    const auto click = Testing::RunProcess({"xdotool", "mousemove", "--window", game.Window(), "320", "255", "click", "1"}, 10.0);
    ASSERT_EQ(click.exitCode, 0) << click.err;
    EXPECT_TRUE(WaitForText(log, "Lobby shown", 30.0)) << Testing::ReadTextFile(log);
    // No second wait is needed, as the answer is logged before the lobby opens.
    EXPECT_NE(Testing::ReadTextFile(log).find("Allow."), std::string::npos);
    // The run is ended when `game` goes.
}

} // namespace
