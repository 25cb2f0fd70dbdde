#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/ImageCompare.h"
#include "platform/render/PngFile.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowRun.h"

namespace {

// The real executable in a real (virtual) X window: xdotool clicks the test button, and a grab
// of the window's pixels matches the frame the executable wrote itself.
TEST(WindowRun, ClickReachesTheButtonAndTheScreenMatchesTheScreenshot) {
    TESTING_NEED_DISPLAY();
    Testing::TempDir dir;
    const std::string shot = dir.Path() + "/shot.png";
    const std::string grab = dir.Path() + "/grab.png";
    const std::string log = dir.Path() + "/out.txt";
    // Long enough for the click and the grab, paced at 60 frames a second; the screenshot comes
    // after both and the scene no longer changes by then.
    // A small window moved into the screen's corner: other window tests open theirs in the middle,
    // and a grab reads whatever is on top.
    Testing::WindowRun game({"--test-scene", "buttons", "--window", "300x170", "--frames", "600", "--screenshot-at", "480:" + shot,
                             "--data-root", Testing::SourceDir() + "/data"},
                            log);
    const std::string window = game.Window();
    ASSERT_FALSE(window.empty()) << game.Problem();
    std::this_thread::sleep_for(std::chrono::milliseconds(800)); // the scene is built and drawn
    const auto click = Testing::RunProcess({"xdotool", "mousemove", "--window", window, "150", "85", "click", "1"}, 10.0);
    ASSERT_EQ(click.exitCode, 0) << click.err;
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    (void)Testing::RunProcess({"xdotool", "windowraise", window}, 10.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto grabbed = Testing::RunProcess({"import", "-window", window, grab}, 20.0);
    ASSERT_EQ(grabbed.exitCode, 0) << grabbed.err;
    EXPECT_EQ(game.Wait(60.0), 0) << Testing::ReadTextFile(log);
    EXPECT_NE(Testing::ReadTextFile(log).find("[TestScene] Button clicked"), std::string::npos) << Testing::ReadTextFile(log);

    const auto own = Platform::PngFile::Read(shot);
    auto screen = Platform::PngFile::Read(grab);
    ASSERT_TRUE(own.has_value());
    ASSERT_TRUE(screen.has_value());
    for (size_t i = 3; i < screen->Pixels.size(); i += 4)
        screen->Pixels[i] = 255; // the grab has no alpha to speak of
    const auto result = Platform::CompareImages(*screen, *own, 0);
    EXPECT_TRUE(result.Matches) << result.Describe();
    if (!result.Matches) {
        Platform::PngFile::Write(::testing::TempDir() + "window_grab.png", *screen);
        Platform::PngFile::Write(::testing::TempDir() + "window_shot.png", *own);
        if (!result.Diff.IsEmpty())
            Platform::PngFile::Write(::testing::TempDir() + "window_diff.png", result.Diff);
    }
}

// Headless and window runs draw the same frame: the window only copies it out.
TEST(WindowRun, HeadlessAndWindowScreenshotsAreIdentical) {
    TESTING_NEED_DISPLAY();
    Testing::TempDir dir;
    const std::vector<std::string> common = {"--test-scene", "buttons", "--frames", "4", "--data-root", Testing::SourceDir() + "/data"};
    auto command = [&](bool aHeadless, const std::string& aShot) {
        std::vector<std::string> c = {Testing::VexmireBinary()};
        if (aHeadless)
            c.insert(c.end(), {"--headless", "--render-all"}); // every frame drawn, as in a window
        c.insert(c.end(), common.begin(), common.end());
        c.push_back("--screenshot-at");
        c.push_back("3:" + aShot);
        return c;
    };
    const auto headless = Testing::RunProcess(command(true, dir.Path() + "/headless.png"), 60.0);
    ASSERT_EQ(headless.exitCode, 0) << headless.err;
    const auto window = Testing::RunProcess(command(false, dir.Path() + "/window.png"), 60.0, Testing::WindowRunEnvironment());
    ASSERT_EQ(window.exitCode, 0) << window.err;
    const auto a = Platform::PngFile::Read(dir.Path() + "/headless.png");
    const auto b = Platform::PngFile::Read(dir.Path() + "/window.png");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->Pixels, b->Pixels);
}

} // namespace
