/*
 * Plays each case twice in separate processes with the same clock, seed, window size and input,
 * once as usual and once with every frame drawn, then requires equal standard output and equal
 * screenshots. One helper turns a table row into a command line, writes the input script, runs the
 * game and reads the pictures back in the row's order. The last test covers the help text.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/PngFile.h"
#include "tests/support/TestSupport.h"

// A headless run draws only the frames something reads; every frame it does draw has the pixels
// of a run that draws them all (--render-all).

namespace {

struct DrawingCase {
    const char* name;
    const char* window;
    std::vector<std::string> arguments; // besides the run's clock, seed, size, prefs and data
    // Has to be greater than the last shot's number: 561 frames for a shot of frame 560.
    int frames;
    std::vector<int> shots; // frames whose screenshots are compared
};

struct DrawingRun {
    Testing::ProcessResult process;
    std::vector<std::optional<Platform::Image>> shots;
};

// aRenderAll adds the option and also picks the directory, `all` or `read`, so the two runs share
// no prefs, script or pictures.
DrawingRun RunHeadless(const std::string& aDir, const DrawingCase& aCase, bool aRenderAll) {
    const std::string stem = aDir + "/" + (aRenderAll ? "all" : "read");
    // Comes before the script is written: an ofstream makes no directories, and nothing else here
    // makes the stem directory.
    const std::string prefs = Testing::WriteConsentedPrefs(stem);
    std::vector<std::string> command = {Testing::VexmireBinary(),
                                        "--headless",
                                        "--fixed-dt",
                                        "0.0166667",
                                        "--seed",
                                        "1",
                                        "--window",
                                        aCase.window,
                                        "--frames",
                                        std::to_string(aCase.frames),
                                        "--prefs-dir",
                                        prefs,
                                        "--data-root",
                                        Testing::SourceDir() + "/data"};
    if (aRenderAll)
        command.push_back("--render-all");
    // A row can't know its run's directory, so it passes the word SCRIPT, which is replaced by the
    // script's path here.
    for (const std::string& argument : aCase.arguments)
        command.push_back(argument == "SCRIPT" ? stem + "/script.txt" : argument);
    std::ofstream(stem + "/script.txt") << Testing::PlayClickLines(310);
    for (int frame : aCase.shots) {
        command.push_back("--screenshot-at");
        command.push_back(std::to_string(frame) + ":" + stem + "/shot_" + std::to_string(frame) + ".png");
    }
    DrawingRun run;
    run.process = Testing::RunProcess(command, 240.0);
    for (int frame : aCase.shots)
        run.shots.push_back(Platform::PngFile::Read(stem + "/shot_" + std::to_string(frame) + ".png"));
    return run;
}

TEST(HeadlessDrawing, FramesThatAreReadHaveThePixelsOfARunThatDrawsEveryFrame) {
    // Filters and effects keep clocks that advance as frames are worked out; particles, the
    // lobby's animation and the level's set piece move between the frames that are read.
    const std::vector<DrawingCase> cases = {
        {"effects scene with its filters", "640x360", {"--test-scene", "effects"}, 152, {40, 150}},
        {"lobby, then Level_01 after Play", "1280x720", {"--input-script", "SCRIPT"}, 561, {200, 299, 480, 560}},
    };
    // In the second row, frames 200 and 299 come before the click at 310, and 480 and 560 after
    // it.
    for (const DrawingCase& row : cases) {
        Testing::TempDir dir;
        const DrawingRun read = RunHeadless(dir.Path(), row, false);
        const DrawingRun all = RunHeadless(dir.Path(), row, true);
        ASSERT_EQ(read.process.exitCode, 0) << row.name << "\n" << read.process.err;
        ASSERT_EQ(all.process.exitCode, 0) << row.name << "\n" << all.process.err;
        // The runs get different paths, so this holds only while the game prints none of them
        // here.
        EXPECT_EQ(read.process.out, all.process.out) << row.name;
        for (size_t i = 0; i < row.shots.size(); ++i) {
            ASSERT_TRUE(read.shots[i].has_value() && all.shots[i].has_value()) << row.name << " frame " << row.shots[i];
            EXPECT_EQ(read.shots[i]->Width, all.shots[i]->Width);
            EXPECT_TRUE(read.shots[i]->Pixels == all.shots[i]->Pixels) << row.name << " frame " << row.shots[i];
        }
    }
}

// Looks only for the option's name; its effect is tested above.
TEST(HeadlessDrawing, RenderAllIsListedInTheHelp) {
    const Testing::ProcessResult help = Testing::RunProcess({Testing::VexmireBinary(), "--help"}, 30.0);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--render-all"), std::string::npos) << help.out;
}

} // namespace
