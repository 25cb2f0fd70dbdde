/*
 * Drives the game binary as a child process with scripted lobby input and checks what it leaves
 * behind: exit code, printed log, journal, screenshots and recorded sound. RunLobby writes the
 * script, builds the command line, waits for the process and returns a LobbyRun, through which the
 * tests then reach the journal and the frames. Frame numbers stand for time, since the fixed step
 * of 0.0166667 s makes 60 frames one second. Two runs in one directory would use the same file
 * names, so tests that compare runs give each its own.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/render/ImageCompare.h"
#include "platform/render/PngFile.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowRun.h"

namespace {

using Platform::Image;

constexpr int kClickFrame = 310;                                      // the lobby is up
constexpr int kTapFrame = kClickFrame + Testing::kTapAfterPlayFrames; // the first key the prompt takes
constexpr int kHudFrame = kTapFrame + 20;                             // the level plays, its HUD is up
constexpr int kBannerFrame = kTapFrame + 70;                          // 0.5 s after the HUD the stage banner is in
// The run must outlast its last screenshot, so it ends ten frames after the banner's.
constexpr int kFrames = kBannerFrame + 10;

struct LobbyRun {
    Testing::ProcessResult result;
    // A path, not the text; like the directory in shots it is useful only while the test's TempDir
    // still exists.
    std::string journal;
    std::string shots;
    [[nodiscard]] std::optional<Image> Shot(int aFrame) const {
        // The name must match the one RunLobby passes to --screenshot-at. The result is optional,
        // so tests assert it before they dereference it.
        return Platform::PngFile::Read(shots + "/frame_" + std::to_string(aFrame) + ".png");
    }
};

// A headless run from the lobby with the script's lines, the journal and screenshots at aShots.
LobbyRun RunLobby(const std::string& aDir, const std::string& aScript, const std::vector<int>& aShots, int aFrames,
                  const std::vector<std::string>& aExtra = {}, bool aHeadless = true) {
    // The initialisers follow the field order: an empty result, the journal's path, then the
    // screenshot directory.
    LobbyRun run{{}, aDir + "/journal.jsonl", aDir};
    const std::string script = aDir + "/script.txt";
    // The stream is a temporary that closes at the end of this statement, so the script is
    // complete on disk before the game starts.
    std::ofstream(script) << aScript;
    std::vector<std::string> command = {Testing::VexmireBinary()};
    if (aHeadless)
        command.insert(command.end(), {"--headless", "--render-all"});
    const std::vector<std::string> options = {
        "--fixed-dt", "0.0166667", "--frames",  std::to_string(aFrames), "--input-script",
        script,       "--journal", run.journal, "--prefs-dir",           Testing::WriteConsentedPrefs(aDir)};
    command.insert(command.end(), options.begin(), options.end());
    for (const int frame : aShots) {
        command.push_back("--screenshot-at");
        // Each request is a frame and a path joined by a colon, as in 360:DIR/frame_360.png.
        command.push_back(std::to_string(frame) + ":" + aDir + "/frame_" + std::to_string(frame) + ".png");
    }
    command.insert(command.end(), aExtra.begin(), aExtra.end());
    // A headless run gets no extra environment; a windowed one needs the entries from
    // WindowRunEnvironment.
    run.result = Testing::RunProcess(command, 240.0, aHeadless ? std::vector<std::string>{} : Testing::WindowRunEnvironment());
    return run;
}

// The journal's progression starts, as "first/second/third".
std::vector<std::string> ProgressionStarts(const std::string& aJournal) {
    std::vector<std::string> starts;
    std::istringstream text(Testing::ReadTextFile(aJournal));
    // Finds a string value by plain text search, so the journal must have no space around the
    // colon. A missing field gives an empty string, which leaves its place between the slashes
    // empty.
    const auto field = [](const std::string& aLine, const std::string& aName) {
        const std::string key = "\"" + aName + "\":\"";
        const size_t at = aLine.find(key);
        // The length is the closing quote's position less the key's length and start: a
        // 17-character key at 40 with the closing quote at 66 gives 66 - 17 - 40 = 9, the length
        // of "chapter_1".
        return at == std::string::npos ? std::string() : aLine.substr(at + key.size(), aLine.find('"', at + key.size()) - at - key.size());
    };
    for (std::string line; std::getline(text, line);) {
        // Both marks must be on the same line, so progression events with another status are left
        // out.
        if (line.find("\"event\":\"ProgressionEvent\"") != std::string::npos && line.find("\"status\":\"Start\"") != std::string::npos)
            starts.push_back(field(line, "progression01") + "/" + field(line, "progression02") + "/" + field(line, "progression03"));
    }
    return starts;
}

// Bright pixels where the stage banner prints its caption and number (the middle of the frame).
int BannerPixels(const Image& aImage) {
    int count = 0;
    // Percentages keep the region in proportion to the frame: at 640 x 360 it covers rows 198 to
    // 279 and columns 256 to 383.
    for (int y = aImage.Height * 55 / 100; y < aImage.Height * 78 / 100; ++y) {
        for (int x = aImage.Width * 40 / 100; x < aImage.Width * 60 / 100; ++x) {
            const uint8_t* p = aImage.At(x, y);
            // The sum is out of 765, so only near-white passes: 190 in each channel gives 570 and
            // counts, while pure yellow gives 510 and does not.
            if (p[0] + p[1] + p[2] > 560)
                ++count;
        }
    }
    return count;
}

TEST(LobbyCarouselProcess, TheFirstCardAndAKeyAtThePromptStartLevel1WithItsStageBannerAfterTheHud) {
    Testing::TempDir dir;
    const std::string script = std::to_string(kClickFrame) + " click CardButton\n" + Testing::TapToStartLines(kTapFrame);
    const LobbyRun run = RunLobby(dir.Path(), script, {kHudFrame, kBannerFrame}, kFrames);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    const std::string& log = run.result.out;
    EXPECT_NE(log.find("Game state changed to `Gameplay`"), std::string::npos) << log;
    // The whole list is compared, so a second level start would fail here as well as a wrong one.
    EXPECT_EQ(ProgressionStarts(run.journal), std::vector<std::string>{"chapter_1/level_1/progress"});
    // The interstitial was ready before the click, yet the first start of a run shows none.
    ASSERT_LT(log.find("AdInterstitial ► Video is Ready."), log.find("Game state changed to `Gameplay`")) << log;
    EXPECT_EQ(Testing::ReadTextFile(run.journal).find("\"event\":\"Shown\""), std::string::npos);
    const auto hud = run.Shot(kHudFrame);
    const auto banner = run.Shot(kBannerFrame);
    ASSERT_TRUE(hud && banner);
    EXPECT_LT(BannerPixels(*hud), 20) << "no stage banner with the HUD";
    EXPECT_GT(BannerPixels(*banner), 100) << "the stage banner half a second later";
}

TEST(LobbyCarouselProcess, TheWinterEventStartsTheHardModeWithThreeLivesAndNoBanner) {
    Testing::TempDir dir;
    const std::string script = std::to_string(kClickFrame) + " click xmas_event\n" + Testing::TapToStartLines(kTapFrame);
    // The clock option sets the date the game sees, so the winter event is on whatever day the
    // test runs.
    const LobbyRun run = RunLobby(dir.Path(), script, {kBannerFrame}, kFrames, {"--clock", "2026-01-15T12:00:00"});
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    const std::string& log = run.result.out;
    EXPECT_NE(log.find("Starting the seasonal event in the hard mode with 3 lives"), std::string::npos) << log;
    EXPECT_NE(log.find("Game state changed to `Gameplay`"), std::string::npos) << log;
    EXPECT_EQ(ProgressionStarts(run.journal), std::vector<std::string>{"hard_mode/survival_1/progress"});
    const auto frame = run.Shot(kBannerFrame);
    ASSERT_TRUE(frame);
    EXPECT_LT(BannerPixels(*frame), 20) << "the event shows no stage banner";
}

TEST(LobbyCarouselProcess, AfterTheWinterTheEventButtonIsGoneAndCannotBeClicked) {
    Testing::TempDir dir;
    const std::string script = std::to_string(kClickFrame) + " click xmas_event\n";
    // No prompt is tapped and no frame is shot; the run just goes on for 60 frames, one second,
    // after the click.
    const LobbyRun run = RunLobby(dir.Path(), script, {}, kClickFrame + 60, {"--clock", "2026-03-01T00:00:00"});
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    EXPECT_EQ(run.result.out.find("The seasonal event is chosen"), std::string::npos) << run.result.out;
    // Both streams are joined, so the message about the missing widget may come on either.
    EXPECT_NE((run.result.out + run.result.err).find("xmas_event"), std::string::npos) << "the script's click finds no such widget";
}

TEST(LobbyCarouselProcess, ExitAndAcceptEndTheRunWithCodeZeroBeforeItsFrames) {
    Testing::TempDir dir;
    const std::string mix = dir.Path() + "/mix.wav";
    const LobbyRun run = RunLobby(dir.Path(), "300 click exit\n360 click Accept\n", {}, 1000, {"--audio-out", mix});
    EXPECT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    const std::string all = run.result.out + run.result.err;
    EXPECT_NE(all.find("Leaving the game"), std::string::npos) << all;
    // The mix holds the frames that ran: the quit came 0.5 s after the accept, not at frame 1000.
    const auto clip = Platform::AudioClip::LoadWavFile(mix);
    ASSERT_NE(clip, nullptr);
    // The sample count covers all channels, so it is divided by them first: 624000 samples in
    // stereo at 48000 Hz last 6.5 s. The cast keeps the fraction.
    const double seconds = static_cast<double>(clip->Samples().size()) / clip->Channels() / clip->SampleRate();
    EXPECT_GT(seconds, 360.0 / 60.0);
    // The accept comes at 6 s and the quit half a second later, so 7 s leaves some slack; all 1000
    // frames would last about 16.7 s.
    EXPECT_LT(seconds, 420.0 / 60.0);
}

// A drag from the first card 340 px to the left selects the locked second card, which says why it
// is closed; the window draws what the headless run draws.
constexpr const char* kDragScript = "300 mouse move 640 400\n302 mouse down left\n304 mouse move 520 400\n306 mouse move 400 400\n"
                                    "308 mouse move 300 400\n310 mouse up left\n";
// Fifty frames after the button is released at 310, which gives the carousel time to settle.
constexpr int kDragShot = 360;

TEST(LobbyCarouselProcess, ADragSelectsTheLockedNextCardAndItsNotice) {
    Testing::TempDir dir;
    // An empty script leaves the first card selected, which makes this run the baseline for the
    // dragged one.
    const LobbyRun still = RunLobby(dir.Path() + "", "", {kDragShot}, kDragShot + 5, {"--window", "1280x720"});
    Testing::TempDir dragDir;
    const LobbyRun dragged = RunLobby(dragDir.Path(), kDragScript, {kDragShot}, kDragShot + 5, {"--window", "1280x720"});
    ASSERT_EQ(dragged.result.exitCode, 0) << dragged.result.out << dragged.result.err;
    const auto before = still.Shot(kDragShot);
    const auto after = dragged.Shot(kDragShot);
    ASSERT_TRUE(before && after);
    // The second card now stands in the middle of the frame where the first stood.
    const auto result = Platform::CompareImages(*after, *before, 8);
    EXPECT_GT(result.MismatchedPixels, 5000) << result.Describe();
}

TEST(LobbyCarouselProcess, TheDraggedCarouselLooksTheSameInAWindow) {
    TESTING_NEED_DISPLAY();
    Testing::TempDir headlessDir;
    Testing::TempDir windowDir;
    const LobbyRun headless = RunLobby(headlessDir.Path(), kDragScript, {kDragShot}, kDragShot + 5, {"--window", "1280x720"});
    // The last argument drops --headless and --render-all; script, size and frame stay the same,
    // so only the way of drawing differs.
    const LobbyRun window = RunLobby(windowDir.Path(), kDragScript, {kDragShot}, kDragShot + 5, {"--window", "1280x720"}, false);
    ASSERT_EQ(window.result.exitCode, 0) << window.result.out << window.result.err;
    const auto a = window.Shot(kDragShot);
    const auto b = headless.Shot(kDragShot);
    ASSERT_TRUE(a && b);
    // Zero here, against 8 in the drag test, because the two pictures are meant to be equal, not
    // merely close.
    const auto result = Platform::CompareImages(*a, *b, 0);
    EXPECT_TRUE(result.Matches) << result.Describe();
}

} // namespace
