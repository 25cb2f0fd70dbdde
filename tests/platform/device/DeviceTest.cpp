/*
 * Exercises the static Device facade, whose answers live in process-wide state, and the parser
 * that turns language names and locale codes into SystemLanguage values. Facts reach Device in two
 * ways: parsed command-line options handed to Configure, or the running system together with a
 * default screen size. Links, pausing, cursor, clipboard and quitting are driven through Device
 * itself and then read back from it. Tests that touch Device start with a DeviceReset, so that one
 * test's settings don't become the next one's starting point.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/app/Options.h"
#include "platform/core/LogSink.h"
#include "platform/device/Device.h"
#include "platform/device/SystemLanguage.h"

using namespace Platform;

namespace {
// Works through its destructor because a failed ASSERT returns from the test at once, and a plain
// Reset() call on the last line would then be skipped.
struct DeviceReset {
    ~DeviceReset() { Device::Reset(); }
};
} // namespace

TEST(Device, CommandLineOverridesEveryFact) {
    DeviceReset reset;
    const auto parsed = ParseOptions({"--language", "Russian", "--device", "handheld", "--screen", "828x1792", "--refresh-rate", "59.94",
                                      "--platform", "android", "--app-version", "1.4.2"});
    // The options are only worth applying when parsing succeeded, so this has to stop the test
    // before Configure.
    ASSERT_TRUE(parsed.ok) << parsed.error;
    Device::Configure(parsed.options.device);
    EXPECT_EQ(Device::Language(), SystemLanguage::Russian);
    EXPECT_EQ(Device::Type(), DeviceType::Handheld);
    EXPECT_EQ(Device::RunningPlatform(), PlatformKind::Android);
    EXPECT_EQ(Device::ScreenWidth(), 828);
    EXPECT_EQ(Device::ScreenHeight(), 1792);
    // Nobody asked for an orientation here; it follows from the size, as 1792 high is more than
    // 828 wide.
    EXPECT_EQ(Device::Orientation(), ScreenOrientation::Portrait);
    // 59.94 is 5994/100, which halves to 2997/50. The exact fraction matters: 60000/1001 is about
    // 59.94006 and would miss the 1e-9 tolerance of the next check.
    EXPECT_EQ(Device::CurrentRefreshRate(), (RefreshRate{2997, 50}));
    EXPECT_NEAR(Device::CurrentRefreshRate().Value(), 59.94, 1e-9);
    EXPECT_EQ(Device::AppVersion(), "1.4.2");
    const auto resolutions = Device::Resolutions();
    // An overridden screen leaves a single resolution to choose from. The ASSERT also guards the
    // index below.
    ASSERT_EQ(resolutions.size(), 1u);
    EXPECT_EQ(resolutions[0].width, 828);
}

TEST(Device, WithoutOverridesReportsTheSystemAndTheHeadlessFrame) {
    DeviceReset reset;
    // With no --screen override the size comes from this default, and 1280 being wider than 720
    // gives the landscape answer.
    Device::SetDefaultScreenSize(1280, 720);
    EXPECT_EQ(Device::ScreenWidth(), 1280);
    EXPECT_EQ(Device::Orientation(), ScreenOrientation::LandscapeLeft);
    // Ties this test to a Linux machine; on another system the reported platform would differ.
    EXPECT_EQ(Device::RunningPlatform(), PlatformKind::Linux);
    EXPECT_EQ(Device::Type(), DeviceType::Desktop);
    EXPECT_FALSE(Device::AppVersion().empty());
    EXPECT_EQ(Device::CurrentRefreshRate(), (RefreshRate{60, 1}));
    const MemoryStats memory = Device::Memory();
    EXPECT_GT(memory.residentBytes, 0u);
    // All figures come from one Memory() call, so they can be compared with each other; separate
    // calls could see the process grow in between.
    EXPECT_GE(memory.peakResidentBytes, memory.residentBytes);
    EXPECT_GT(memory.systemTotalBytes, memory.residentBytes);
    // The overlay's three figures: the reserved space holds what is in RAM, and the allocator has live blocks.
    EXPECT_GE(memory.reservedBytes, memory.allocatedBytes);
    EXPECT_EQ(memory.allocatedBytes, memory.residentBytes);
    EXPECT_GT(memory.heapUsedBytes, 0u);
}

TEST(Device, OpensOnlyHttpAndHttpsAddresses) {
    DeviceReset reset;
    ScopedLogCapture capture;
    EXPECT_TRUE(Device::OpenUrl("https://example.com/privacy?lang=en"));
    // The scheme is matched without regard to case, yet the address is recorded below exactly as
    // it was passed.
    EXPECT_TRUE(Device::OpenUrl("HTTP://example.com"));
    for (const char* refused :
         {"file:///etc/passwd", "javascript:alert(1)", "mailto:a@b.c", "ftp://example.com", "https://", "http:///path",
          "https://example.com/a b", "https://example.com/\n--flag", "example.com", "", "httpsx://e.com"}) {
        EXPECT_FALSE(Device::OpenUrl(refused)) << refused;
    }
    EXPECT_EQ(Device::OpenedUrls(), (std::vector<std::string>{"https://example.com/privacy?lang=en", "HTTP://example.com"}));
    // One log line for each of the 11 refused addresses; a new entry in the list needs this number
    // raised.
    EXPECT_EQ(capture.Count("[Device] Refused to open `"), 11);
    EXPECT_TRUE(capture.Contains("only http and https addresses are opened"));
}

TEST(Device, PauseFollowsTheApplicationsEventsAndTellsListeners) {
    DeviceReset reset;
    std::vector<bool> heard;
    // The listener holds a reference to the local vector, so it is removed by its id before the
    // test ends.
    const int id = Device::AddPauseListener([&heard](bool aPaused) { heard.push_back(aPaused); });
    SDL_Event event{};
    event.type = SDL_APP_WILLENTERBACKGROUND;
    Device::HandleEvent(event);
    event.type = SDL_APP_DIDENTERBACKGROUND; // already paused: no second notice
    Device::HandleEvent(event);
    EXPECT_TRUE(Device::IsPaused());
    event.type = SDL_APP_DIDENTERFOREGROUND;
    Device::HandleEvent(event);
    event.type = SDL_WINDOWEVENT;
    // Minimising the window pauses just as going to the background does, which gives the third
    // notice.
    event.window.event = SDL_WINDOWEVENT_MINIMIZED;
    Device::HandleEvent(event);
    // Removed while still paused, so the resume on the next line goes unheard and the list ends
    // with true.
    Device::RemovePauseListener(id);
    Device::SetPaused(false);
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
}

TEST(Device, HeadlessCursorClipboardAndQuitStayInTheProcess) {
    DeviceReset reset;
    Device::SetCursorVisible(false);
    Device::SetSystemCursor(SystemCursor::Hand);
    EXPECT_FALSE(Device::IsCursorVisible());
    EXPECT_EQ(Device::CurrentSystemCursor(), SystemCursor::Hand);
    Device::SetClipboardText("QWE-RTY");
    EXPECT_EQ(Device::ClipboardText(), "QWE-RTY");
    EXPECT_FALSE(Device::QuitRequested());
    Device::Quit();
    EXPECT_TRUE(Device::QuitRequested());
}

TEST(SystemLanguage, NamesAndLocaleCodes) {
    struct Case {
        const char* text;
        // Empty when the text names no known language.
        std::optional<SystemLanguage> language;
    };
    const Case cases[] = {
        {"English", SystemLanguage::English},
        {"russian", SystemLanguage::Russian},
        {"ru_RU.UTF-8", SystemLanguage::Russian},
        {"pt-BR", SystemLanguage::Portuguese},
        {"zh_CN", SystemLanguage::ChineseSimplified},
        {"zh-Hant", SystemLanguage::ChineseTraditional},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},
        {"sr_RS", SystemLanguage::SerboCroatian},
        {"tr", SystemLanguage::Turkish},
        {"Klingon", std::nullopt},
        {"xx_YY", std::nullopt},
        {"", std::nullopt},
    };
    // Names match in any case, an encoding suffix such as ".UTF-8" is ignored, and "-" and "_"
    // both separate the region. For Chinese the region or script picks the variant: CN is
    // simplified, TW and Hant are traditional, bare "zh" stays general.
    for (const Case& c : cases) {
        EXPECT_EQ(ParseLanguage(c.text), c.language) << c.text;
    }
    EXPECT_EQ(LanguageName(SystemLanguage::ChineseSimplified), "ChineseSimplified");
}

TEST(Device, AnAskedOrientationIsReportedUntilReset) {
    DeviceReset reset;
    Device::SetDefaultScreenSize(828, 1792);
    EXPECT_EQ(Device::Orientation(), ScreenOrientation::Portrait);
    // An asked orientation wins over the one the 828x1792 size implies.
    Device::SetOrientation(ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Device::Orientation(), ScreenOrientation::LandscapeLeft);
    Device::SetOrientation(ScreenOrientation::PortraitUpsideDown);
    EXPECT_EQ(Device::Orientation(), ScreenOrientation::PortraitUpsideDown);
    Device::Reset();
    // The size is given again after the reset so that the portrait answer rests on known numbers.
    Device::SetDefaultScreenSize(828, 1792);
    EXPECT_EQ(Device::Orientation(), ScreenOrientation::Portrait);
}
