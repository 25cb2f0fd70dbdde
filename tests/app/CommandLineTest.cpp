/*
 * Checks the command line at two levels: Platform::ParseOptions called directly for values and
 * rejected input, and the real binary started as a child process for exit codes, messages and
 * written files. Here a process returns 0 on success, 1 when a requested screenshot was not
 * reached and 2 for an unknown option. Tests that write files keep them in a temporary folder of
 * their own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/app/Options.h"
#include "platform/render/PngFile.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowRun.h"

using Testing::RunProcess;
using Testing::VexmireBinary;

TEST(CommandLine, ParsesKnownOptionsAndRejectsUnknownOnes) {
    // Covers both spellings of a value, as the next argument and after an equals sign.
    auto parsed = Platform::ParseOptions({"--headless", "--frames", "60", "--window=320x200"});
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_TRUE(parsed.options.headless);
    EXPECT_EQ(parsed.options.frames, 60);
    EXPECT_EQ(parsed.options.windowWidth, 320);
    EXPECT_EQ(parsed.options.windowHeight, 200);

    // In turn: an unknown name, a missing value, a negative and a non-numeric count, a value given
    // to a plain switch, a size without its height, and an argument that is no option.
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
    // The message is looked for on the error stream, not on standard output.
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("unknown option '--no-such-option'"), std::string::npos) << result.err;
}

TEST(CommandLine, HeadlessRunOfSixtyFramesExitsCleanly) {
    const auto result = RunProcess({VexmireBinary(), "--headless", "--frames", "60"}, 30.0);
    // Checked apart from the exit code, so a run that hangs is told from one that fails.
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

TEST(Window, OpensAndClosesCleanlyUnderX) {
    TESTING_NEED_DISPLAY();
    const auto result = RunProcess({VexmireBinary(), "--frames", "30"}, 60.0, Testing::WindowRunEnvironment());
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

TEST(CommandLine, ScreenshotOptionsParseAndBadOnesFail) {
    // The option may be repeated and its entries keep their order. Each value is split into frame
    // and path, and frame 0 is a valid one.
    auto parsed = Platform::ParseOptions({"--screenshot-at", "3:a.png", "--screenshot-at=0:dir/b.png", "--target-fps", "30", "--no-vsync"});
    ASSERT_TRUE(parsed.ok) << parsed.error;
    ASSERT_EQ(parsed.options.screenshots.size(), 2u);
    EXPECT_EQ(parsed.options.screenshots[0].frame, 3);
    EXPECT_EQ(parsed.options.screenshots[1].path, "dir/b.png");
    EXPECT_EQ(parsed.options.targetFrameRate, 30);
    EXPECT_FALSE(parsed.options.vsync);
    // No colon, no frame, a frame that is no number, a negative frame, and no path.
    for (const char* bad : {"3", ":a.png", "x:a.png", "-1:a.png", "3:"}) {
        EXPECT_FALSE(Platform::ParseOptions({"--screenshot-at", bad}).ok) << bad;
    }
    // A well-formed number can still be refused: the target rate has an upper limit somewhere
    // below 5000.
    EXPECT_FALSE(Platform::ParseOptions({"--target-fps", "5000"}).ok);
}

TEST(CommandLine, HeadlessScreenshotIsWrittenAndAMissedOneFailsTheRun) {
    Testing::TempDir dir;
    const std::string shot = dir.Path() + "/frame.png";
    // Frames count from 0, so three frames are 0, 1 and 2 and the shot of frame 1 falls inside the
    // run. The image takes the size of the window.
    const auto ok =
        RunProcess({VexmireBinary(), "--headless", "--frames", "3", "--window", "160x90", "--screenshot-at", "1:" + shot}, 30.0);
    EXPECT_EQ(ok.exitCode, 0) << ok.err;
    const auto image = Platform::PngFile::Read(shot);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->Width, 160);
    EXPECT_EQ(image->Height, 90);

    // Two frames end at frame 1, so frame 7 never comes. The path already holds the picture of the
    // first run, so only the exit code and the message can tell that this one was missed.
    const auto missed = RunProcess({VexmireBinary(), "--headless", "--frames", "2", "--screenshot-at", "7:" + shot}, 30.0);
    EXPECT_EQ(missed.exitCode, 1);
    EXPECT_NE(missed.err.find("ended before frame 7"), std::string::npos) << missed.err;
}

TEST(CommandLine, DeviceCultureClockAndPrefsOptions) {
    const auto parsed = Platform::ParseOptions({"--prefs-dir", "/tmp/p", "--culture", "de-DE", "--clock", "2026-12-24T18:00:00+01:00",
                                                "--language", "zh-Hant", "--device", "console", "--refresh-rate", "90"});
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.options.prefsDirectory, "/tmp/p");
    EXPECT_EQ(parsed.options.culture, "de-DE");
    ASSERT_TRUE(parsed.options.clock.has_value());
    // +01:00 is kept as 60 minutes.
    EXPECT_EQ(parsed.options.clock->utcOffsetMinutes, 60);
    EXPECT_EQ(parsed.options.device.language, Platform::SystemLanguage::ChineseTraditional);
    EXPECT_EQ(parsed.options.device.deviceType, Platform::DeviceType::Console);
    // A rate is a fraction, 90 being 90/1. The extra parentheses keep the macro from splitting its
    // argument at the comma inside the braces.
    EXPECT_EQ(parsed.options.device.refreshRate, (Platform::RefreshRate{90, 1}));

    // Each value has the wrong form or names something unknown. A rate takes a decimal point only:
    // `59,94` is refused here, while 59.94 is accepted by the --print-device test.
    const std::vector<std::vector<std::string>> bad = {
        {"--prefs-dir", ""}, {"--culture", "xx-YY"},  {"--clock", "tomorrow"},     {"--language", "Klingon"}, {"--device", "toaster"},
        {"--screen", "828"}, {"--refresh-rate", "0"}, {"--refresh-rate", "59,94"}, {"--platform", "amiga"},   {"--app-version", ""},
    };
    for (const auto& arguments : bad) {
        const auto result = Platform::ParseOptions(arguments);
        EXPECT_FALSE(result.ok) << arguments[0] << " " << arguments[1];
    }
}

TEST(CommandLine, PrefsDirKeepsTheStoreThereAndSetsACorruptOneAside) {
    Testing::TempDir dir;
    // The torn text is an unclosed JSON object, as an interrupted write could leave it.
    const auto store = std::filesystem::path(dir.Path()) / "prefs.json";
    { std::ofstream(store) << "{\"torn"; }
    const auto result = RunProcess({VexmireBinary(), "--headless", "--frames", "2", "--prefs-dir", dir.Path()}, 30.0);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // A corrupt store costs a warning, not the run: the exit code above is still 0.
    EXPECT_NE(result.err.find("warning: [Prefs] The preferences file `" + store.string() + "` is corrupt"), std::string::npos)
        << result.err;
    int setAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        // rfind from position 0 matches only at the start of the name, so it works as a prefix
        // test. Whatever follows the prefix is left open, and the fresh prefs.json is not counted.
        if (entry.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0)
            ++setAside;
    }
    EXPECT_EQ(setAside, 1);
    // A normal quit writes a fresh store in its place; the next run reads it without a word.
    EXPECT_TRUE(std::filesystem::exists(store));
    const auto again = RunProcess({VexmireBinary(), "--headless", "--frames", "1", "--prefs-dir", dir.Path()}, 30.0);
    EXPECT_EQ(again.exitCode, 0);
    // No line tagged [Prefs] at all, which shows that the store written on quit can be read back.
    EXPECT_EQ(again.err.find("[Prefs]"), std::string::npos) << again.err;
}

TEST(CommandLine, PrintDeviceShowsTheOverriddenFacts) {
    const auto result =
        RunProcess({VexmireBinary(), "--print-device", "--language", "ru", "--device", "handheld", "--screen", "828x1792", "--refresh-rate",
                    "59.94", "--culture", "de-DE", "--clock", "2026-12-24T18:00:00+01:00", "--app-version", "2.0.1"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The whole output is compared, so a new, renamed or reordered line fails here. Portrait is
    // not passed in: it goes with a screen narrower (828) than it is high (1792). The platform is
    // not set either, so Linux is what the binary reports by itself. The time comes back with
    // milliseconds added and its offset kept.
    EXPECT_EQ(result.out, "language: Russian\n"
                          "device: Handheld\n"
                          "platform: Linux\n"
                          "app version: 2.0.1\n"
                          "screen: 828x1792 Portrait\n"
                          "refresh rate: 59.94 Hz\n"
                          "culture: de-DE\n"
                          "local time: 2026-12-24T18:00:00.000+01:00\n");
}

TEST(CommandLine, DebugLinesAreOffUnlessAsked) {
    EXPECT_FALSE(Platform::ParseOptions({"--headless"}).options.debugLines);
    EXPECT_TRUE(Platform::ParseOptions({"--debug-lines"}).options.debugLines);
    // It is a plain switch, so even a value that seems to agree with it is an error.
    EXPECT_FALSE(Platform::ParseOptions({"--debug-lines=1"}).ok);
    // Parsing alone would not show that drawing with the lines on works, so a short run follows.
    const auto run = Testing::RunProcess({Testing::VexmireBinary(), "--headless", "--frames", "3", "--debug-lines"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
}
