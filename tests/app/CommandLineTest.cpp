#include <gtest/gtest.h>

#include "platform/app/Options.h"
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
