/*
 * Plays short scripted runs into the lobby and compares them in pairs, by a screenshot and, for
 * the click, by the recorded sound mix. LobbyRun writes the preferences and the mouse script,
 * starts the game and hands back the process result with the paths of its outputs, which the tests
 * load themselves. One test sets a run that only hovers against one that presses, so that the
 * press is the only difference in their input; the other sets a headless press against the same
 * press in a window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/render/ImageCompare.h"
#include "platform/render/PngFile.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowRun.h"

namespace {

// The lobby is up well before this frame of a 60 fps boot; Play sits 40 px above the centre of
// the 640 x 360 headless frame (origin bottom left).
constexpr int kOverFrame = 300;
constexpr int kPressFrame = 302;
// Eight steps after the press are about 0.13 s; the shrink needs six of them.
constexpr int kShotFrame = 310; // the 0.1 s shrink has finished
// Leaves 28 steps after the press, nearly half a second of sound in which the click can be found.
constexpr int kFrames = 330;
// Must stay equal to the --fixed-dt text in LobbyRun, since MixDifference uses it to turn frame
// numbers into places in the mix.
constexpr double kFrameSeconds = 0.0166667;

// The outputs are kept as paths, not loaded; a failed run may have left no files, so the exit code
// is checked first.
struct LobbyRunResult {
    Testing::ProcessResult result;
    std::string shot;
    std::string mix;
};

// One headless (or window) run into the lobby with the mouse brought over Play, pressed when asked.
LobbyRunResult LobbyRun(const std::string& aDir, const std::string& aName, bool aPress, bool aHeadless = true) {
    // aName goes into the preferences directory, the script and both outputs, so two runs can
    // share aDir without overwriting each other.
    const std::string prefs = aDir + "/prefs_" + aName;
    std::filesystem::create_directories(prefs);
    std::ofstream(prefs + "/prefs.json")
        << R"({"format": "vexmire-preferences", "version": 1, "values": {"GDPR_Ads": {"type": "int", "value": 2}}})";
    const std::string script = aDir + "/" + aName + ".txt";
    // No line lets the button go, so a pressed run holds it to its last frame. The stream is a
    // temporary that closes at the end of the statement, which puts the script on disk before the
    // game starts.
    std::ofstream(script) << kOverFrame << " mouse move 320 200\n"
                          << (aPress ? std::to_string(kPressFrame) + " mouse down left\n" : std::string());
    LobbyRunResult run{{}, aDir + "/" + aName + ".png", aDir + "/" + aName + ".wav"};
    std::vector<std::string> command = {Testing::VexmireBinary()};
    if (aHeadless)
        command.insert(command.end(), {"--headless", "--render-all"}); // every frame drawn, as in a window
    const std::vector<std::string> common = {"--fixed-dt",      "0.0166667",
                                             "--frames",        std::to_string(kFrames),
                                             "--input-script",  script,
                                             "--screenshot-at", std::to_string(kShotFrame) + ":" + run.shot,
                                             "--audio-out",     run.mix,
                                             "--prefs-dir",     prefs,
                                             "--data-root",     Testing::SourceDir() + "/data"};
    command.insert(command.end(), common.begin(), common.end());
    run.result = Testing::RunProcess(command, 180.0, aHeadless ? std::vector<std::string>{} : Testing::WindowRunEnvironment());
    return run;
}

// The largest sample difference of two mixes from the first to the last frame given.
float MixDifference(const Platform::AudioClip& aA, const Platform::AudioClip& aB, int aFromFrame, int aToFrame) {
    const double rate = aA.SampleRate();
    // The time is cut to a whole sample frame before it is multiplied by the channels, so the
    // range starts on the first channel. At 48000 Hz in stereo, frame 302 gives 241600 and then
    // index 483200. Rate and channels come from aA alone, so both mixes must share them.
    const auto from = static_cast<size_t>(aFromFrame * kFrameSeconds * rate) * static_cast<size_t>(aA.Channels());
    // The end is held to the shorter mix. When nothing is left to compare, the result is 0.
    const auto to = std::min({static_cast<size_t>(aToFrame * kFrameSeconds * rate) * static_cast<size_t>(aA.Channels()),
                              aA.Samples().size(), aB.Samples().size()});
    float most = 0.0f;
    for (size_t i = from; i < to; ++i)
        most = std::max(most, std::fabs(aA.Samples()[i] - aB.Samples()[i]));
    return most;
}

TEST(LobbyButton, HoldingTheMouseOnPlayShrinksItAndPlaysTheClick) {
    Testing::TempDir dir;
    const LobbyRunResult over = LobbyRun(dir.Path(), "over", false);
    const LobbyRunResult press = LobbyRun(dir.Path(), "press", true);
    ASSERT_EQ(over.result.exitCode, 0) << over.result.out << over.result.err;
    ASSERT_EQ(press.result.exitCode, 0) << press.result.out << press.result.err;
    EXPECT_NE(press.result.out.find("Lobby shown"), std::string::npos);

    const auto a = Platform::PngFile::Read(over.shot);
    const auto b = Platform::PngFile::Read(press.shot);
    ASSERT_TRUE(a.has_value() && b.has_value());
    const auto frame = Platform::CompareImages(*b, *a, 8);
    EXPECT_FALSE(frame.Matches) << "the pressed button looks like the one only hovered";
    // Asks for more than 200 differing pixels, so a few stray ones do not count as a shrunk
    // button.
    EXPECT_GT(frame.MismatchedPixels, 200) << frame.Describe();

    const auto mixOver = Platform::AudioClip::LoadWavFile(over.mix);
    const auto mixPress = Platform::AudioClip::LoadWavFile(press.mix);
    ASSERT_NE(mixOver, nullptr);
    ASSERT_NE(mixPress, nullptr);
    // Stops one step short of the press. Equality with zero asks for sample-exact repeats of the
    // run, and two empty mixes would meet it too; only the next check shows that there is sound.
    EXPECT_EQ(MixDifference(*mixPress, *mixOver, 0, kPressFrame - 1), 0.0f); // the same run up to the press
    EXPECT_GT(MixDifference(*mixPress, *mixOver, kPressFrame, kFrames), 0.01f) << "no click in the mix";
}

TEST(LobbyButton, ThePressedLobbyLooksTheSameInAWindow) {
    TESTING_NEED_DISPLAY();
    Testing::TempDir dir;
    const LobbyRunResult headless = LobbyRun(dir.Path(), "headless", true);
    const LobbyRunResult window = LobbyRun(dir.Path(), "window", true, false);
    ASSERT_EQ(window.result.exitCode, 0) << window.result.out << window.result.err;
    ASSERT_EQ(headless.result.exitCode, 0) << headless.result.out << headless.result.err;
    const auto a = Platform::PngFile::Read(window.shot);
    const auto b = Platform::PngFile::Read(headless.shot);
    ASSERT_TRUE(a.has_value() && b.has_value());
    // Compares with 0 where the press test passes 8: here the two frames are meant to be alike.
    const auto result = Platform::CompareImages(*a, *b, 0);
    EXPECT_TRUE(result.Matches) << result.Describe();
}

} // namespace
