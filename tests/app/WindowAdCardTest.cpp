#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/render/PngFile.h"
#include "platform/services/AdCard.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowRun.h"

namespace {

// Waits until the journal file holds an "Ads" entry of that event; its line, or empty.
std::string WaitForAdEvent(const std::string& aJournal, const std::string& aEvent, double aSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(aSeconds);
    const std::string wanted = "\"event\":\"" + aEvent + "\"";
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream lines(aJournal);
        for (std::string line; std::getline(lines, line);) {
            if (line.find("\"service\":\"Ads\"") != std::string::npos && line.find(wanted) != std::string::npos)
                return line;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return {};
}

} // namespace

// The real executable in a (virtual) X window shows an interstitial as its full-screen card, and
// an xdotool click on the card's close area ends the ad before its time.
TEST(WindowRun, AClickOnTheAdCardsCloseAreaClosesTheAd) {
    TESTING_NEED_DISPLAY();
    constexpr int kWidth = 320;
    constexpr int kHeight = 180;
    Testing::TempDir dir;
    // The game's data, with an ad long enough that only the click can end it while the test runs.
    const std::string data = dir.Path() + "/data";
    std::filesystem::copy(Testing::SourceDir() + "/data", data, std::filesystem::copy_options::recursive);
    std::ofstream(data + "/Services/ad_network.json", std::ios::trunc) << R"({"defaults": {"loadDelay": 0.2, "length": 60}})";
    const std::string journal = dir.Path() + "/journal.jsonl";
    const std::string log = dir.Path() + "/out.txt";
    // Into the screen's corner and on top, so that the grab and the click reach it.
    Testing::WindowRun game({"--window", std::to_string(kWidth) + "x" + std::to_string(kHeight), "--frames", "600", "--show-ad",
                             "30:interstitial:unit-w", "--journal", journal, "--data-root", data},
                            log);
    const std::string window = game.Window();
    ASSERT_FALSE(window.empty()) << game.Problem();
    ASSERT_FALSE(WaitForAdEvent(journal, "Shown", 20.0).empty()) << Testing::ReadTextFile(journal) << Testing::ReadTextFile(log);

    // The card reaches the screen a few frames later: the close area's light face in its corner.
    const Platform::Rect close = Platform::AdCard::CloseArea(kWidth, kHeight);
    const std::string grab = dir.Path() + "/grab.png";
    bool onScreen = false;
    for (int attempt = 0; attempt < 50 && !onScreen; ++attempt) {
        const auto grabbed = Testing::RunProcess({"import", "-window", window, grab}, 20.0);
        ASSERT_EQ(grabbed.exitCode, 0) << grabbed.err;
        const auto screen = Platform::PngFile::Read(grab);
        ASSERT_TRUE(screen.has_value());
        ASSERT_EQ(screen->Width, kWidth);
        const uint8_t* face =
            screen->Pixels.data() +
            (static_cast<size_t>(kHeight - 1 - static_cast<int>(close.y + 2)) * kWidth + static_cast<size_t>(close.x + 2)) * 4;
        onScreen = face[0] == 236 && face[1] == 236 && face[2] == 236;
        if (!onScreen)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(onScreen) << "the card never showed in the window";

    // xdotool counts from the window's top-left corner.
    const Platform::Vec2 centre = close.Center();
    const auto click = Testing::RunProcess({"xdotool", "mousemove", "--window", window, std::to_string(static_cast<int>(centre.x)),
                                            std::to_string(kHeight - static_cast<int>(centre.y)), "click", "1"},
                                           10.0);
    ASSERT_EQ(click.exitCode, 0) << click.err;
    const std::string dismissed = WaitForAdEvent(journal, "Dismissed", 10.0);
    ASSERT_FALSE(dismissed.empty()) << Testing::ReadTextFile(journal);
    EXPECT_NE(dismissed.find("\"playedToEnd\":\"false\""), std::string::npos) << dismissed;
    EXPECT_NE(dismissed.find("\"adUnitId\":\"unit-w\""), std::string::npos) << dismissed;
    EXPECT_EQ(game.Wait(60.0), 0) << Testing::ReadTextFile(log);
}
