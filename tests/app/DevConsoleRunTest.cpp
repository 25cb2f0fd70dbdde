/*
 * Drives the developer overlay in real runs of the program and checks the result from screenshots,
 * printed errors and the stored preferences. A helper prepares a run's own preferences and input
 * script, starts the process, waits for it and gathers what it left behind. The tests then compare
 * the brightness of one point inside the console's list, which is darker while the console is
 * shown. One scenario runs both headless and in a window; the other sets a run with damaged data
 * against one with intact data.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/render/PngFile.h"
#include "tests/app/DevToolsBuild.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowRun.h"

namespace {

// Points of the 640 x 360 frame, origin bottom left.
constexpr int kConsoleX = 224, kConsoleY = 342; // the toolbar's console button once slid in
constexpr int kListX = 480, kListY = 250;       // inside the console's list, right of the rows' text

// The preferences are kept as raw text, and the pictures in the order in which their frames were
// asked for.
struct VexmireRun {
    Testing::ProcessResult result;
    std::string prefs;
    std::vector<Platform::Image> shots;
};

VexmireRun RunVexmire(const std::string& aDir, const std::string& aName, const std::string& aDataRoot, const std::string& aScript,
                      const std::vector<int>& aShots, int aFrames, bool aHeadless) {
    // The run's name is part of every path, so two runs can share one temporary directory without
    // reading each other's preferences or pictures.
    const std::string prefs = aDir + "/prefs_" + aName;
    std::filesystem::create_directories(prefs);
    std::ofstream(prefs + "/prefs.json")
        << R"({"format": "vexmire-preferences", "version": 1, "values": {"GDPR_Ads": {"type": "int", "value": 2}}})";
    const std::string script = aDir + "/" + aName + ".txt";
    std::ofstream(script) << aScript;
    std::vector<std::string> command = {
        Testing::VexmireBinary(), "--dev-tools", "--fixed-dt",  "0.0166667", "--frames",    std::to_string(aFrames),
        "--input-script",         script,        "--prefs-dir", prefs,       "--data-root", aDataRoot};
    if (aHeadless)
        command.insert(command.end(), {"--headless", "--render-all"}); // every frame drawn, as in a window
    std::vector<std::string> paths;
    for (const int frame : aShots) {
        paths.push_back(aDir + "/" + aName + "_" + std::to_string(frame) + ".png");
        command.insert(command.end(), {"--screenshot-at", std::to_string(frame) + ":" + paths.back()});
    }
    VexmireRun run;
    run.result = Testing::RunProcess(command, 240.0, aHeadless ? std::vector<std::string>{} : Testing::WindowRunEnvironment());
    // Read only after the process has ended, so this is what the run left stored, or the text
    // written above if it stored nothing.
    run.prefs = Testing::ReadWholeFile(prefs + "/prefs.json");
    for (const std::string& path : paths) {
        // A picture that can't be read is left out, which would shift the later ones down; callers
        // therefore check the number of pictures before they index them.
        if (auto image = Platform::PngFile::Read(path))
            run.shots.push_back(std::move(*image));
    }
    return run;
}

// Sums the three channels, giving 0 for black up to 765 for white; the margins of 60 in the tests
// are on this scale.
int Brightness(const Platform::Image& aImage, int aX, int aYFromBottom) {
    const Testing::Rgb pixel = Testing::PixelAt(aImage, aX, aYFromBottom);
    return pixel.r + pixel.g + pixel.b;
}

// Opens the overlay, types a line into the console, then hides the console with its toolbar button.
void ExpectTheConsoleButtonHidesAndStores(bool aHeadless) {
    Testing::TempDir dir;
    // The click at 224, 342 must stay in step with kConsoleX and kConsoleY. Frame 336 falls after
    // the typed line and before the press at 342, so it shows the console; frame 360 comes 16
    // frames after the release, when it should be hidden.
    const std::string script = "300 mouse move 40 17\n302 mouse down left\n304 mouse up left\n"
                               "330 type \"-hello\\n\"\n"
                               "340 mouse move 224 342\n342 mouse down left\n344 mouse up left\n";
    const VexmireRun run =
        RunVexmire(dir.Path(), aHeadless ? "headless" : "window", Testing::SourceDir() + "/data", script, {336, 360}, 365, aHeadless);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    ASSERT_EQ(run.shots.size(), 2u);
    // Shown: the console's dark list over the lobby, its button selected; then hidden.
    const int shown = Brightness(run.shots[0], kListX, kListY);
    const int hidden = Brightness(run.shots[1], kListX, kListY);
    EXPECT_LT(shown + 60, hidden) << shown << " vs " << hidden;
    const Testing::Rgb selected = Testing::PixelAt(run.shots[0], kConsoleX, kConsoleY);
    // Green must exceed red by more than 30, which a grey or white button, with its channels about
    // equal, can't do.
    EXPECT_GT(selected.g, selected.r + 30) << "the console button shows selected";
    EXPECT_NE(run.prefs.find("tools_save"), std::string::npos) << run.prefs;
    // The record is JSON stored as a string inside the preferences' JSON, so its quotes appear in
    // the file with backslashes, and the raw literal matches them as they stand.
    EXPECT_NE(run.prefs.find(R"(\"console_visible\": \"False\")"), std::string::npos) << run.prefs;
}

TEST(DevConsole, TheConsoleButtonHidesTheConsoleAndStoresIt) {
    NEED_DEV_TOOLS_BUILD();
    ExpectTheConsoleButtonHidesAndStores(true);
}

TEST(DevConsole, TheConsoleButtonWorksTheSameInAWindow) {
    NEED_DEV_TOOLS_BUILD();
    TESTING_NEED_DISPLAY();
    ExpectTheConsoleButtonHidesAndStores(false);
}

// A view template missing from the data makes the engine report an assertion while the overlay
// is closed: the overlay opens by itself with the console showing the error, and stores nothing.
TEST(DevConsole, AnEngineErrorWhileTheOverlayIsClosedOpensItWithTheConsole) {
    NEED_DEV_TOOLS_BUILD();
    Testing::TempDir dir;
    const std::string data = dir.Path() + "/data";
    // The template is removed from a copy, so the source tree that the other runs read stays
    // whole.
    std::filesystem::copy(Testing::SourceDir() + "/data", data, std::filesystem::copy_options::recursive);
    std::filesystem::remove_all(data + "/UI/AdPopupView");
    // The script is empty, so no input opens the overlay; only the error can.
    const VexmireRun broken = RunVexmire(dir.Path(), "broken", data, "", {320}, 325, true);
    ASSERT_EQ(broken.result.exitCode, 0) << broken.result.out << broken.result.err;
    EXPECT_NE(broken.result.err.find("Can't create the object from the template at `UI/AdPopupView/AdPopupView`"), std::string::npos)
        << broken.result.err;
    // The same frame with intact data gives the brightness of the closed overlay to compare with.
    const VexmireRun fine = RunVexmire(dir.Path(), "fine", Testing::SourceDir() + "/data", "", {320}, 325, true);
    ASSERT_EQ(fine.result.exitCode, 0) << fine.result.out << fine.result.err;
    ASSERT_EQ(broken.shots.size(), 1u);
    ASSERT_EQ(fine.shots.size(), 1u);
    const int opened = Brightness(broken.shots[0], kListX, kListY);
    const int closed = Brightness(fine.shots[0], kListX, kListY);
    EXPECT_LT(opened + 60, closed) << opened << " vs " << closed;
    EXPECT_EQ(broken.prefs.find("tools_save"), std::string::npos) << broken.prefs;
}

} // namespace
