#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/render/ImageCompare.h"
#include "platform/render/PngFile.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowRun.h"

namespace {

void SeedConsent(const std::string& aPrefsDir) {
    std::filesystem::create_directories(aPrefsDir);
    std::ofstream(aPrefsDir + "/prefs.json")
        << R"({"format": "vexmire-preferences", "version": 1, "values": {"GDPR_Ads": {"type": "int", "value": 2}}})";
}

// The real game in a (virtual) X window boots to the lobby, and its frame is the one a headless
// run of the same stepped clock draws.
TEST(BootWindow, TheLobbyAppearsInAWindowAsItDoesHeadless) {
    TESTING_NEED_DISPLAY();
    Testing::TempDir dir;
    const std::string out = ::testing::TempDir();
    auto run = [&](bool aHeadless, const std::string& aShot) {
        const std::string prefs = dir.Path() + (aHeadless ? "/prefs_headless" : "/prefs_window");
        SeedConsent(prefs);
        std::vector<std::string> command = {Testing::VexmireBinary()};
        if (aHeadless)
            command.insert(command.end(), {"--headless", "--render-all"}); // every frame drawn, as in a window
        // The mouse in both runs at one place: a window under X also has the pointer of its display.
        const std::string script = prefs + "/mouse.txt";
        std::ofstream(script) << "250 mouse move 100 100\n";
        const std::vector<std::string> common = {"--fixed-dt",     "0.0166667",   "--frames", "300",         "--screenshot-at",
                                                 "299:" + aShot,   "--prefs-dir", prefs,      "--data-root", Testing::SourceDir() + "/data",
                                                 "--input-script", script};
        command.insert(command.end(), common.begin(), common.end());
        return Testing::RunProcess(command, 180.0, aHeadless ? std::vector<std::string>{} : Testing::WindowRunEnvironment());
    };
    const std::string windowShot = out + "boot_lobby_window.png";
    const std::string headlessShot = out + "boot_lobby_headless.png";
    const Testing::ProcessResult window = run(false, windowShot);
    ASSERT_EQ(window.exitCode, 0) << window.out << window.err;
    EXPECT_NE(window.out.find("Lobby shown"), std::string::npos) << window.out;
    const Testing::ProcessResult headless = run(true, headlessShot);
    ASSERT_EQ(headless.exitCode, 0) << headless.out << headless.err;
    const auto a = Platform::PngFile::Read(windowShot);
    const auto b = Platform::PngFile::Read(headlessShot);
    ASSERT_TRUE(a.has_value());
    ASSERT_TRUE(b.has_value());
    const auto result = Platform::CompareImages(*a, *b, 0);
    EXPECT_TRUE(result.Matches) << result.Describe() << " (screenshots in " << out << ")";
}

} // namespace
