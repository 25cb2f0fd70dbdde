#include <gtest/gtest.h>

#include <array>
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

using Testing::PixelAt;
using Testing::PlainBinary;
using Testing::Rgb;

// Screen points of the 640 x 360 frame (origin bottom left) and the frames of the script.
constexpr int kDebugX = 40, kDebugY = 17;         // the debug panel's open button
constexpr int kFpsX = 288, kFpsY = 342;           // the toolbar's FPS button once slid in
constexpr int kFpsPanelX = 470, kFpsPanelY = 110; // inside the FPS monitor

struct OverlayRun {
    Testing::ProcessResult result;
    std::string prefs;
    std::array<std::string, 3> shots; // opened, FPS switched off, closed by the key
};

// Boots to the lobby with the overlay attached, clicks the open button, then the FPS button, then
// presses back-quote, taking a picture after each step.

OverlayRun RunOverlay(const std::string& aDir, const std::string& aName, bool aHeadless) {
    const std::string prefs = aDir + "/prefs_" + aName;
    std::filesystem::create_directories(prefs);
    std::ofstream(prefs + "/prefs.json")
        << R"({"format": "vexmire-preferences", "version": 1, "values": {"GDPR_Ads": {"type": "int", "value": 2}}})";
    const std::string script = aDir + "/" + aName + ".txt";
    std::ofstream(script) << "300 mouse move " << kDebugX << " " << kDebugY << "\n302 mouse down left\n304 mouse up left\n"
                          << "340 mouse move " << kFpsX << " " << kFpsY << "\n342 mouse down left\n344 mouse up left\n"
                          << "370 key down BackQuote\n372 key up BackQuote\n";
    OverlayRun run;
    run.prefs = prefs + "/prefs.json";
    std::vector<std::string> command = {Testing::VexmireBinary(), "--dev-tools"};
    if (aHeadless)
        command.insert(command.end(), {"--headless", "--render-all"}); // every frame drawn, as in a window
    const std::vector<std::string> common = {"--fixed-dt", "0.0166667",   "--frames", "390",         "--input-script",
                                             script,       "--prefs-dir", prefs,      "--data-root", Testing::SourceDir() + "/data"};
    command.insert(command.end(), common.begin(), common.end());
    const int frames[3] = {330, 360, 385};
    for (int i = 0; i < 3; ++i) {
        run.shots[static_cast<size_t>(i)] = aDir + "/" + aName + "_" + std::to_string(i) + ".png";
        command.insert(command.end(), {"--screenshot-at", std::to_string(frames[i]) + ":" + run.shots[static_cast<size_t>(i)]});
    }
    run.result = Testing::RunProcess(command, 240.0, aHeadless ? std::vector<std::string>{} : Testing::WindowRunEnvironment());
    return run;
}

// What the three pictures of a run must show.
void ExpectTheOverlaySteps(const OverlayRun& aRun) {
    ASSERT_EQ(aRun.result.exitCode, 0) << aRun.result.out << aRun.result.err;
    EXPECT_NE(aRun.result.out.find("Developer overlay attached"), std::string::npos) << aRun.result.out;
    EXPECT_NE(aRun.result.out.find("Ad notice popup added to Menu"), std::string::npos) << aRun.result.out;
    std::vector<Platform::Image> shots;
    for (const std::string& path : aRun.shots) {
        auto image = Platform::PngFile::Read(path);
        ASSERT_TRUE(image.has_value()) << path;
        shots.push_back(std::move(*image));
    }
    // The debug panel's open button shows in every picture, over the lobby's dark bottom bar.
    for (const Platform::Image& shot : shots) {
        const Rgb open = PixelAt(shot, kDebugX, kDebugY);
        EXPECT_GT(open.r + open.g + open.b, 250) << "no open button at the bottom left";
    }
    // Opened: the toolbar is in with its FPS button selected (green) and the FPS monitor shown.
    const Rgb selected = PixelAt(shots[0], kFpsX, kFpsY);
    EXPECT_GT(selected.g, selected.r + 30) << selected.r << "," << selected.g << "," << selected.b;
    const Rgb panel = PixelAt(shots[0], kFpsPanelX, kFpsPanelY);
    EXPECT_LT(panel.r + panel.g + panel.b, 120) << "the FPS monitor's dark panel is missing";
    // The FPS button is off (its normal blue-grey) and the monitor gone.
    const Rgb normal = PixelAt(shots[1], kFpsX, kFpsY);
    EXPECT_GT(normal.b, normal.g + 20) << normal.r << "," << normal.g << "," << normal.b;
    const Rgb ground = PixelAt(shots[1], kFpsPanelX, kFpsPanelY);
    EXPECT_GT(ground.r + ground.g + ground.b, 150) << "the lobby should show where the FPS monitor was";
    // Back-quote closed the overlay: only the lobby's top bar is left where the toolbar was.
    const Rgb closed = PixelAt(shots[2], kFpsX, kFpsY);
    EXPECT_LT(closed.r + closed.g + closed.b, 90) << closed.r << "," << closed.g << "," << closed.b;
    // The FPS button's click stored the layout with the monitor hidden.
    const std::string prefs = Testing::ReadWholeFile(aRun.prefs);
    EXPECT_NE(prefs.find("tools_save"), std::string::npos) << prefs;
    EXPECT_NE(prefs.find(R"(\"fps_visible\": \"False\")"), std::string::npos) << prefs;
}

TEST(DevTools, ANormalBuildRefusesTheFlagLikeAnyUnknownOption) {
    NEED_DEV_TOOLS_BUILD();
    const Testing::ProcessResult refused = Testing::RunProcess({PlainBinary(), "--dev-tools", "--headless", "--frames", "1"});
    EXPECT_EQ(refused.exitCode, 2) << refused.out << refused.err;
    EXPECT_NE(refused.err.find("unknown option '--dev-tools'"), std::string::npos) << refused.err;
    const Testing::ProcessResult help = Testing::RunProcess({PlainBinary(), "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.find("--dev-tools"), std::string::npos) << help.out;
    const Testing::ProcessResult devHelp = Testing::RunProcess({Testing::VexmireBinary(), "--help"});
    EXPECT_NE(devHelp.out.find("--dev-tools"), std::string::npos) << devHelp.out;
}

TEST(DevTools, TheOverlayOpensFromTheDebugButtonKeepsTheFpsChoiceAndClosesWithTheKey) {
    NEED_DEV_TOOLS_BUILD();
    Testing::TempDir dir;
    ExpectTheOverlaySteps(RunOverlay(dir.Path(), "headless", true));
}

TEST(DevTools, TheOverlayWorksTheSameInAWindow) {
    NEED_DEV_TOOLS_BUILD();
    TESTING_NEED_DISPLAY();
    Testing::TempDir dir;
    ExpectTheOverlaySteps(RunOverlay(dir.Path(), "window", false));
}

} // namespace
