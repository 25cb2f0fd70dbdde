#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/PngFile.h"
#include "tests/app/GoldenFrames.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowRun.h"

namespace {

using Platform::Image;
using Testing::ExpectGoldenFrame;

constexpr int kClickFrame = 310;   // "Play" pressed
constexpr int kCurtainFrame = 328; // the curtain half closed over the lobby
constexpr int kPictureFrame = 400; // covered: the picture, its tip and the preloader while the level loads
constexpr int kPromptFrame = 484;  // loaded: the prompt has risen in place of the preloader
constexpr int kTapFrame = kClickFrame + Testing::kTapAfterPlayFrames; // the first frame the prompt takes a key

struct CoverRun {
    Testing::ProcessResult result;
    std::optional<Image> curtain;
    std::optional<Image> picture;
    std::optional<Image> prompt;
};

// "Play" clicked in the lobby; screenshots of the cover; aTail more script lines.
CoverRun PlayAndWatchTheCover(const std::string& aDir, bool aHeadless, const std::string& aTail, int aFrames) {
    const std::string prefs = Testing::WriteConsentedPrefs(aDir);
    const std::string script = aDir + "/play.txt";
    std::ofstream(script) << Testing::PlayClickLines(kClickFrame) << aTail;
    std::vector<std::string> command = {Testing::VexmireBinary()};
    if (aHeadless)
        command.push_back("--headless");
    const std::vector<std::string> options = {"--fixed-dt",      "0.0166667",
                                              "--window",        "1280x720",
                                              "--frames",        std::to_string(aFrames),
                                              "--input-script",  script,
                                              "--screenshot-at", std::to_string(kCurtainFrame) + ":" + aDir + "/curtain.png",
                                              "--screenshot-at", std::to_string(kPictureFrame) + ":" + aDir + "/picture.png",
                                              "--screenshot-at", std::to_string(kPromptFrame) + ":" + aDir + "/prompt.png",
                                              "--prefs-dir",     prefs,
                                              "--data-root",     Testing::SourceDir() + "/data"};
    command.insert(command.end(), options.begin(), options.end());
    CoverRun run;
    run.result = Testing::RunProcess(command, 240.0, aHeadless ? std::vector<std::string>{} : Testing::WindowRunEnvironment());
    run.curtain = Platform::PngFile::Read(aDir + "/curtain.png");
    run.picture = Platform::PngFile::Read(aDir + "/picture.png");
    run.prompt = Platform::PngFile::Read(aDir + "/prompt.png");
    return run;
}

// Pixels of a band of rows (y from the top) brighter than aLevel in every channel.
int BrightPixels(const Image& aImage, int aFromRow, int aToRow, int aLevel) {
    int count = 0;
    for (int y = aFromRow; y < aToRow; ++y) {
        for (int x = 0; x < aImage.Width; ++x) {
            const uint8_t* p = aImage.At(x, y);
            count += p[0] > aLevel && p[1] > aLevel && p[2] > aLevel ? 1 : 0;
        }
    }
    return count;
}

bool IsCoverColour(const uint8_t* aP) { return aP[0] < 12 && aP[1] < 14 && aP[2] < 18; }

} // namespace

// The level start from the lobby: the curtain closes, the cover shows a picture, a tip and the
// preloader while the level loads, then the prompt; without a key the game never leaves the cover.
TEST(TransitionCover, TheLevelWaitsAtTheTapToStartPrompt) {
    Testing::TempDir dir;
    const CoverRun run = PlayAndWatchTheCover(dir.Path(), true, "", 700);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    EXPECT_NE(run.result.out.find("Tap to start shown"), std::string::npos) << run.result.out;
    EXPECT_EQ(run.result.out.find("Game state changed to `Gameplay`"), std::string::npos) << run.result.out;
    ASSERT_TRUE(run.curtain && run.picture && run.prompt);

    // Closing: black bars at the top and bottom, the lobby's sky still between them.
    const Image& curtain = *run.curtain;
    const uint8_t* top = curtain.At(640, 20);
    const uint8_t* middle = curtain.At(100, 360);
    EXPECT_LT(top[0] + top[1] + top[2], 10);
    EXPECT_GT(middle[2], 100) << "the lobby shows between the bars";

    // Covered: the cover's colour in the corners, the picture in the middle, the tip under it
    // and the preloader's dots in their row at 103 px below the middle.
    const Image& picture = *run.picture;
    EXPECT_TRUE(IsCoverColour(picture.At(20, 20)));
    EXPECT_TRUE(IsCoverColour(picture.At(1260, 700)));
    const uint8_t* sky = picture.At(640, 140);
    EXPECT_GT(sky[2], 100) << "the picture's sky";
    EXPECT_GT(BrightPixels(picture, 380, 400, 180), 200) << "the tip";
    EXPECT_GT(BrightPixels(picture, 455, 472, 130), 20) << "the preloader's dots";

    // Loaded: the prompt stands where the preloader was; the dots are gone.
    const Image& prompt = *run.prompt;
    EXPECT_GT(BrightPixels(prompt, 440, 475, 200), 400) << "Tap to start";
    EXPECT_TRUE(IsCoverColour(prompt.At(580, 463)) || IsCoverColour(prompt.At(580, 490)));

    ExpectGoldenFrame(curtain, "cover_curtain");
    ExpectGoldenFrame(picture, "cover_picture");
    ExpectGoldenFrame(prompt, "cover_prompt");
}

// A key before the prompt is up does nothing (not even later); one once it is up starts the
// level's play, and so does a click.
TEST(TransitionCover, OnlyAKeyOrClickOnceThePromptIsUpStartsThePlay) {
    struct Case {
        const char* name;
        std::string tail;
        bool starts;
    };
    const std::vector<Case> cases = {
        {"a key at the picture", Testing::TapToStartLines(400), false},
        {"a key at the picture, then at the prompt", Testing::TapToStartLines(400) + Testing::TapToStartLines(kTapFrame), true},
        {"a click at the prompt", std::to_string(kTapFrame) + " mouse down left\n" + std::to_string(kTapFrame + 1) + " mouse up left\n",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::TempDir dir;
        const CoverRun run = PlayAndWatchTheCover(dir.Path(), true, c.tail, 580);
        ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
        const size_t prompt = run.result.out.find("Tap to start shown");
        const size_t gameplay = run.result.out.find("Game state changed to `Gameplay`");
        ASSERT_NE(prompt, std::string::npos) << run.result.out;
        EXPECT_EQ(gameplay != std::string::npos, c.starts) << run.result.out;
        if (gameplay != std::string::npos)
            EXPECT_LT(prompt, gameplay);
        ASSERT_TRUE(run.picture.has_value());
        EXPECT_GT(BrightPixels(*run.picture, 455, 472, 130), 20) << "a key at the picture changed nothing";
    }
}

// In a (virtual) X window the cover draws the headless frames.
TEST(TransitionCover, InAWindowTheCoverDrawsAsHeadless) {
    TESTING_NEED_DISPLAY();
    Testing::TempDir dir;
    // The key comes after the prompt's screenshot.
    const CoverRun run = PlayAndWatchTheCover(dir.Path(), false, Testing::TapToStartLines(kPromptFrame + 6), 530);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    EXPECT_NE(run.result.out.find("Game state changed to `Gameplay`"), std::string::npos) << run.result.out;
    ASSERT_TRUE(run.picture && run.prompt);
    ExpectGoldenFrame(*run.picture, "cover_picture");
    ExpectGoldenFrame(*run.prompt, "cover_prompt");
}
