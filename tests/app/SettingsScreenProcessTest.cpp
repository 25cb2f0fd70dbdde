/*
 * Runs the real game executable as a child process, steers it with a script of frame-stamped
 * clicks, and judges the run by its log, preferences file, journal and screenshots. One helper
 * prepares the inputs, starts the process and gathers the results into a struct that both tests
 * read. The first test plays on past the settings into a level and checks what was stored and
 * reported. The second stops earlier and compares the pages drawn headless with those drawn in a
 * window. A fixed time step ties frame numbers to game time, so the frame constants must stay in
 * ascending order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/render/ImageCompare.h"
#include "platform/render/PngFile.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowRun.h"

namespace {

// A 60 fps boot with consent given shows the lobby well before frame 300; the settings screen is
// in 0.25 s after the lobby hides and has slid in 0.55 s later.
constexpr int kSettingsFrame = 300;
// 80 frames after the click is about 1.33 s, past the 0.8 s (48 frames) the screen needs to
// settle, and still before the tab click at 400.
constexpr int kGeneralShot = 380;
constexpr int kPrivacyTabFrame = 400;
// Taken 50 frames after the tab click and 10 before the toggle, so the picture shows the switch as
// the stored consent left it.
constexpr int kPrivacyShot = 450;
constexpr int kToggleFrame = 460;
constexpr int kCloseFrame = 520;
constexpr int kPlayFrame = 600;

struct SettingsRun {
    Testing::ProcessResult result;
    // A discarded value, not an object, if the file's text is not valid JSON.
    nlohmann::json prefs;              // the store's document after the run
    std::vector<std::string> consents; // what the ad network was told, in order
    std::string general;               // screenshots
    std::string privacy;
};

// The lobby's settings button, the privacy tab, its switch, Close, then the first level's card.
SettingsRun RunThroughSettings(const std::string& aDir, const std::string& aName, bool aHeadless, int aFrames) {
    // The run's name goes into each path, so two runs can share one temporary folder without
    // overwriting each other's files.
    const std::string prefs = aDir + "/prefs_" + aName;
    std::filesystem::create_directories(prefs);
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // game starts. The stored 2 is the earlier yes; the switch is expected to turn it into 1.
    std::ofstream(prefs + "/prefs.json")
        << R"({"format": "vexmire-preferences", "version": 1, "values": {"GDPR_Ads": {"type": "int", "value": 2}}})";
    const std::string script = aDir + "/" + aName + ".txt";
    std::ofstream(script) << kSettingsFrame << " click settings\n"
                          << kPrivacyTabFrame << " click PrivacyTab\n"
                          << kToggleFrame << " click PrivacyToggle\n"
                          << kCloseFrame << " click Close\n"
                          << kPlayFrame << " click CardButton\n"
                          << kPlayFrame + Testing::kTapAfterPlayFrames << " key down Space\n" // at the tap-to-start prompt
                          << kPlayFrame + Testing::kTapAfterPlayFrames + 2 << " key up Space\n";
    const std::string journal = aDir + "/" + aName + ".jsonl";
    SettingsRun run;
    run.general = aDir + "/" + aName + "_general.png";
    run.privacy = aDir + "/" + aName + "_privacy.png";
    std::vector<std::string> command = {Testing::VexmireBinary()};
    // Apart from file names, only these flags and the environment passed below set the two kinds
    // of run apart.
    if (aHeadless)
        command.insert(command.end(), {"--headless", "--render-all"});
    const std::vector<std::string> common = {"--language",      "English",
                                             "--fixed-dt",      "0.0166667",
                                             "--frames",        std::to_string(aFrames),
                                             "--input-script",  script,
                                             "--journal",       journal,
                                             "--screenshot-at", std::to_string(kGeneralShot) + ":" + run.general,
                                             "--screenshot-at", std::to_string(kPrivacyShot) + ":" + run.privacy,
                                             "--prefs-dir",     prefs,
                                             "--data-root",     Testing::SourceDir() + "/data"};
    command.insert(command.end(), common.begin(), common.end());
    run.result = Testing::RunProcess(command, 240.0, aHeadless ? std::vector<std::string>{} : Testing::WindowRunEnvironment());
    // Passing false turns parse exceptions off, so bad text fails the caller's assertions instead
    // of throwing here.
    run.prefs = nlohmann::json::parse(Testing::ReadTextFile(prefs + "/prefs.json"), nullptr, false);
    std::ifstream lines(journal);
    for (std::string line; std::getline(lines, line);) {
        const auto entry = nlohmann::json::parse(line, nullptr, false);
        // The object check must come first, because value() throws on anything else, including a
        // discarded line.
        if (entry.is_object() && entry.value("event", "") == "SetUserConsent")
            run.consents.push_back(entry["fields"].value("consent", ""));
    }
    return run;
}

// The order of the checks matters: operator[] on a const document must not be given a missing key.
// Tests assert this before they index the preferences.
bool Stored(const nlohmann::json& aPrefs, const char* aKey) {
    return aPrefs.is_object() && aPrefs.contains("values") && aPrefs["values"].contains(aKey);
}

TEST(SettingsScreenProcess, TurningPersonalisedAdsOffInTheSettingsIsStoredAndTheLobbyStartsAfterwards) {
    Testing::TempDir dir;
    const SettingsRun run = RunThroughSettings(dir.Path(), "headless", true, kPlayFrame + Testing::kTapAfterPlayFrames + 60);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    EXPECT_EQ(run.result.err.find("no active widget"), std::string::npos) << run.result.err;
    const std::string& out = run.result.out;
    const size_t denied = out.find("Denie.");
    ASSERT_NE(denied, std::string::npos) << out;
    // Cuts out the text between the preceding newline and the match, so a ConsentState elsewhere
    // in the log cannot satisfy the check. With no newline before it, the cut starts at 0.
    const size_t lineStart = out.rfind('\n', denied);
    EXPECT_NE(out.substr(lineStart == std::string::npos ? 0 : lineStart, denied - lineStart).find("ConsentState"), std::string::npos)
        << "logged by the sender ConsentState";
    ASSERT_TRUE(Stored(run.prefs, "GDPR_Ads"));
    // The default of -1 makes a missing value fail the comparison.
    EXPECT_EQ(run.prefs["values"]["GDPR_Ads"].value("value", -1), 1);
    ASSERT_TRUE(Stored(run.prefs, "settings_slot_0")) << "written on close";
    // The slot holds a JSON document as a string, so it is searched as text rather than indexed.
    EXPECT_NE(run.prefs["values"]["settings_slot_0"].value("value", std::string()).find("\"version\": 3"), std::string::npos);
    EXPECT_EQ(run.consents, (std::vector<std::string>{"true", "false"})) << "the boot's stored yes, then the switch's no";
    // The lobby came back and its start works.
    EXPECT_NE(out.find("Game state changed to `Gameplay`", denied), std::string::npos) << out;
}

TEST(SettingsScreenProcess, ThePagesLookTheSameInAWindow) {
    TESTING_NEED_DISPLAY();
    Testing::TempDir dir;
    // Ends at frame 455, before the toggle at 460, so the script's later lines never come due and
    // consent stays unchanged.
    const SettingsRun headless = RunThroughSettings(dir.Path(), "headless", true, kPrivacyShot + 5);
    const SettingsRun window = RunThroughSettings(dir.Path(), "window", false, kPrivacyShot + 5);
    ASSERT_EQ(headless.result.exitCode, 0) << headless.result.out << headless.result.err;
    ASSERT_EQ(window.result.exitCode, 0) << window.result.out << window.result.err;
    for (const auto& [a, b] : {std::pair{headless.general, window.general}, std::pair{headless.privacy, window.privacy}}) {
        const auto shotA = Platform::PngFile::Read(a);
        const auto shotB = Platform::PngFile::Read(b);
        ASSERT_TRUE(shotA.has_value() && shotB.has_value()) << a;
        const auto result = Platform::CompareImages(*shotA, *shotB, 0);
        EXPECT_TRUE(result.Matches) << a << ": " << result.Describe();
    }
    // The two pages differ: the privacy page slid in over General.
    const auto general = Platform::PngFile::Read(window.general);
    const auto privacy = Platform::PngFile::Read(window.privacy);
    ASSERT_TRUE(general.has_value() && privacy.has_value());
    // Guards the loop above: if the tab click did nothing, both runs would show General twice and
    // still match each other.
    EXPECT_GT(Platform::CompareImages(*general, *privacy, 8).MismatchedPixels, 2000);
}

} // namespace
