#include <gtest/gtest.h>

#include "platform/app/Options.h"
#include "platform/render/PngFile.h"
#include "tests/support/TestSupport.h"

using Testing::RunProcess;
using Testing::VexmireBinary;

TEST(CommandLine, ParsesKnownOptionsAndRejectsUnknownOnes) {
    auto parsed = Platform::ParseOptions({"--headless", "--frames", "60", "--window=320x200"});
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_TRUE(parsed.options.headless);
    EXPECT_EQ(parsed.options.frames, 60);
    EXPECT_EQ(parsed.options.windowWidth, 320);
    EXPECT_EQ(parsed.options.windowHeight, 200);

    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"}, {"--frames"}, {"--frames", "-1"}, {"--frames", "ten"}, {"--headless=1"}, {"--window", "10"}, {"stray"},
    };
    for (const auto& arguments : bad) {
        const auto result = Platform::ParseOptions(arguments);
        EXPECT_FALSE(result.ok) << arguments[0];
        EXPECT_FALSE(result.error.empty());
    }
}

TEST(CommandLine, HelpListsTheOptions) {
    const auto result = RunProcess({VexmireBinary(), "--help"});
    EXPECT_EQ(result.exitCode, 0);
    for (const char* option : {"--headless", "--frames", "--help"}) {
        EXPECT_NE(result.out.find(option), std::string::npos) << option;
    }
}

TEST(CommandLine, UnknownOptionExitsWithTwoAndAClearMessage) {
    const auto result = RunProcess({VexmireBinary(), "--no-such-option"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("unknown option '--no-such-option'"), std::string::npos) << result.err;
}

TEST(CommandLine, HeadlessRunOfSixtyFramesExitsCleanly) {
    const auto result = RunProcess({VexmireBinary(), "--headless", "--frames", "60"}, 30.0);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

TEST(Window, OpensAndClosesCleanlyUnderX) {
    if (!Testing::HasDisplay()) {
        if (Testing::WindowTestsRequired()) {
            FAIL() << "REQUIRE_WINDOW_TESTS=1 but no DISPLAY is set";
        }
        GTEST_SKIP() << "no X display";
    }
    const auto result = RunProcess({VexmireBinary(), "--frames", "30"}, 60.0, Testing::WindowRunEnvironment());
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

TEST(CommandLine, ScreenshotOptionsParseAndBadOnesFail) {
    auto parsed = Platform::ParseOptions({"--screenshot-at", "3:a.png", "--screenshot-at=0:dir/b.png", "--target-fps", "30", "--no-vsync"});
    ASSERT_TRUE(parsed.ok) << parsed.error;
    ASSERT_EQ(parsed.options.screenshots.size(), 2u);
    EXPECT_EQ(parsed.options.screenshots[0].frame, 3);
    EXPECT_EQ(parsed.options.screenshots[1].path, "dir/b.png");
    EXPECT_EQ(parsed.options.targetFrameRate, 30);
    EXPECT_FALSE(parsed.options.vsync);
    for (const char* bad : {"3", ":a.png", "x:a.png", "-1:a.png", "3:"}) {
        EXPECT_FALSE(Platform::ParseOptions({"--screenshot-at", bad}).ok) << bad;
    }
    EXPECT_FALSE(Platform::ParseOptions({"--target-fps", "5000"}).ok);
}

TEST(CommandLine, HeadlessScreenshotIsWrittenAndAMissedOneFailsTheRun) {
    Testing::TempDir dir;
    const std::string shot = dir.Path() + "/frame.png";
    const auto ok = RunProcess({VexmireBinary(), "--headless", "--frames", "3", "--window", "160x90", "--screenshot-at", "1:" + shot}, 30.0);
    EXPECT_EQ(ok.exitCode, 0) << ok.err;
    const auto image = Platform::PngFile::Read(shot);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->Width, 160);
    EXPECT_EQ(image->Height, 90);

    const auto missed = RunProcess({VexmireBinary(), "--headless", "--frames", "2", "--screenshot-at", "7:" + shot}, 30.0);
    EXPECT_EQ(missed.exitCode, 1);
    EXPECT_NE(missed.err.find("ended before frame 7"), std::string::npos) << missed.err;
}
