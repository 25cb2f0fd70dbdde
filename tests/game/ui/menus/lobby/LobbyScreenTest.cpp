/*
 * Checks the lobby's seasonal event block, its countdown and the hand-over to and from the
 * settings screen, with two kinds of time under the test's control. The fixed wall clock decides
 * what Show displays and what the countdown reads, while Step runs the frames behind fades, delays
 * and the once-a-second refresh without moving the date. Clicks are raised straight on the
 * button's event. Repeated shows, hides and round trips are then judged by how often a log line or
 * a callback comes, since a handler added twice would answer twice.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "framework/core/KelEngine.h"
#include "game/core/scenarios/Menu.h"
#include "game/core/saves/SettingsBoxLoader.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "game/ui/menus/lobby/LevelScrollListView.h"
#include "game/ui/menus/lobby/LobbyController.h"
#include "game/ui/menus/settings/SettingsController.h"
#include "platform/core/Clock.h"
#include "platform/core/LogSink.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpriteWidget.h"
#include "platform/ui/Widget.h"
#include "tests/game/ui/base/UIFixture.h"

namespace Vexmire {
namespace {

// The lobby and the settings screen over their real views, in a Menu scenario with no level
// manager (nothing loads); the wall clock stands at the time a test sets. Frames last 1/64 s.
class LobbyScreenTest : public UITest::UIFixture {
protected:
    void SetUp() override {
        UITest::UIFixture::SetUp();
        Kelmont::KelEngine::Add<Menu>(1).Create<SettingsController>().Create<LobbyController>();
        lobby = Kelmont::KelEngine::Get<Menu>()->Get<LobbyController>();
        settings = Kelmont::KelEngine::Get<Menu>()->Get<SettingsController>();
        ASSERT_NE(lobby, nullptr);
        ASSERT_NE(lobby->View(), nullptr);
        ASSERT_NE(settings->View(), nullptr);
    }
    // The clock stands still at this time until it is set again, so a test that steps frames must
    // also move the date itself.
    static void At(int aYear, int aMonth, int aDay, int aHour, int aMinute, int aSecond = 0) {
        Platform::Clock::SetFixed(Platform::DateTime{aYear, aMonth, aDay, aHour, aMinute, aSecond});
    }
    // Reads the widget's own active flag, whatever its parents' state, and counts an unset
    // reference as not shown.
    [[nodiscard]] bool Shown(const Platform::Ref<Platform::Widget>& aWidget) const {
        return aWidget.Get() != nullptr && aWidget->GetSceneObject().IsActiveSelf();
    }
    UIButtonTrigger* Button(const std::string& aName) const { return lobby->View()->GetButton(aName).button.Get(); }
    static void Click(UIButtonTrigger* aButton) {
        ASSERT_NE(aButton, nullptr);
        aButton->EventClick.Invoke(aButton);
    }
    UIButtonTrigger* SettingsClose() const { return settings->View()->GetButton(OptionKind::Close).button.Get(); }

    LobbyController* lobby = nullptr;
    SettingsController* settings = nullptr;
};

TEST_F(LobbyScreenTest, TheEventShowsBeforeItsEndWithTheCountdownInItsLastThirtyDays) {
    struct Case {
        const char* name;
        Platform::DateTime now;
        bool event, timer;
    };
    // Thirty days before 2026-03-01 00:00 is 2026-01-30 00:00, so the second and third cases stand
    // one minute either side of the countdown's start. The end itself is already outside, and a
    // date before the window opens still shows the event.
    const Case cases[] = {
        {"before the window opens", {2025, 11, 1, 12, 0}, true, false}, {"2026-01-29 23:59", {2026, 1, 29, 23, 59}, true, false},
        {"2026-01-30 00:01", {2026, 1, 30, 0, 1}, true, true},          {"a second before the end", {2026, 2, 28, 23, 59, 59}, true, true},
        {"2026-03-01 00:00", {2026, 3, 1, 0, 0}, false, false},         {"next winter", {2026, 12, 28, 12, 0}, false, false},
    };
    for (const Case& c : cases) {
        Platform::Clock::SetFixed(c.now);
        lobby->Show();
        EXPECT_EQ(lobby->IsVisibleXmasEvent(), c.event) << c.name;
        EXPECT_EQ(Shown(lobby->View()->xmasContainer), c.event) << c.name;
        if (c.event)
            EXPECT_EQ(Shown(lobby->View()->timerContainer), c.timer) << c.name;
        lobby->Hide();
        Step(40);
    }
}

TEST(LobbyCountdown, SplitsTheSecondsLeftIntoDaysHoursMinutesAndSeconds) {
    struct Case {
        double seconds;
        std::array<int, 4> parts;
    };
    // Fractions of a second are cut off, not rounded: 86399.5 stays at 23:59:59 and does not
    // become a day. Times past the end clamp to zeros, where plain division of -90000 would give
    // -1 day and -1 hour.
    const Case cases[] = {
        {0.0, {0, 0, 0, 0}},
        {59.9, {0, 0, 0, 59}},
        {3600.0, {0, 1, 0, 0}},
        {86399.5, {0, 23, 59, 59}},
        {29.0 * 86400.0 + 3.0 * 3600.0 + 4.0 * 60.0 + 5.0, {29, 3, 4, 5}},
        {-0.5, {0, 0, 0, 0}},
        {-90000.0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LobbyController::Countdown(c.seconds), c.parts) << c.seconds;
    EXPECT_DOUBLE_EQ(LobbyController::SecondsBetween(LobbyController::EventStart, LobbyController::EventEnd), 66.0 * 86400.0);
}

TEST_F(LobbyScreenTest, AnOpenLobbyKeepsTheEventUntilTheNextShowAndTheCountdownTicksOncePerSecond) {
    At(2026, 2, 28, 23, 59, 57);
    lobby->Show();
    // The ring's fill is the part of the 66-day window left (the text format needs the text tables).
    Platform::SpriteWidget* ring = lobby->View()->sprFill.Get();
    ASSERT_NE(ring, nullptr);
    constexpr float kWindow = 66.0f * 86400.0f;
    // One second of the window is 1/5702400, about 1.75e-7 of the ring, so a tolerance of 1e-9
    // still tells 3 s left from 2 s left.
    EXPECT_NEAR(ring->fillAmount, 3.0f / kWindow, 1e-9f);
    At(2026, 2, 28, 23, 59, 58);
    Step(32);
    EXPECT_NEAR(ring->fillAmount, 3.0f / kWindow, 1e-9f) << "half a second: no refresh yet";
    // Together with the 32 frames before, 72 frames or 1.125 s have passed since Show, so one
    // refresh has read the new time.
    Step(40);
    EXPECT_NEAR(ring->fillAmount, 2.0f / kWindow, 1e-9f);
    At(2026, 3, 1, 0, 0, 5);
    Step(70);
    EXPECT_LE(ring->fillAmount, 0.0f) << "past the end";
    EXPECT_TRUE(Shown(lobby->View()->xmasContainer)) << "the open lobby keeps the block";
    lobby->Hide();
    Step(40);
    lobby->Show();
    EXPECT_FALSE(Shown(lobby->View()->xmasContainer)) << "gone at the next Show";
}

TEST_F(LobbyScreenTest, SettingsRoundTripsLeaveTheEventButtonSubscribedOnce) {
    At(2026, 1, 15, 12, 0);
    lobby->Show();
    for (int trip = 0; trip < 3; ++trip) {
        lobby->SettingsHandler();
        EXPECT_FALSE(lobby->HasHandlers()) << "trip " << trip;
        Step(20); // the hand-over, 0.25 s
        ASSERT_TRUE(settings->View()->Active()) << "trip " << trip;
        Click(SettingsClose());
        Step(20);
        EXPECT_TRUE(lobby->HasHandlers()) << "the close callback shows the lobby again, trip " << trip;
    }
    EXPECT_TRUE(Platform::Prefs::HasKey(SettingsBoxLoader::SaveKey)) << "the close writes the settings record";
    // Capture starts after the trips, so only the click below is counted. A subscription left
    // behind by each trip would log the line four times.
    Platform::ScopedLogCapture log;
    Click(Button(LobbyController::ButtonXMasEvent));
    EXPECT_EQ(log.Count("The seasonal event is chosen"), 1);
}

TEST_F(LobbyScreenTest, TheSettingsCloseRunsItsCallbackOnceAQuarterSecondLater) {
    int closes = 0;
    settings->OnClose([&closes] { ++closes; }).Show();
    Click(SettingsClose());
    // The wait is 16 frames of 1/64 s: 15 frames fall just short of it and the 2 below go past it.
    Step(15);
    EXPECT_EQ(closes, 0) << "0.23 s";
    Step(2);
    EXPECT_EQ(closes, 1);
    settings->Show();
    Click(SettingsClose());
    Step(20);
    EXPECT_EQ(closes, 1) << "the callback was for one close only";
}

TEST_F(LobbyScreenTest, AMissingElementIsNamedInOneWarningPerRun) {
    Platform::ScopedLogCapture log;
    At(2026, 1, 15, 12, 0);
    for (int i = 0; i < 3; ++i) {
        lobby->Show();
        lobby->Hide();
        Step(40);
    }
    // The landed view has no settings, achievements, credits or language records yet.
    EXPECT_LE(log.Count("The view has no button `settings`"), 1);
    // A missing element comes back as a record with a null button, and the second lookup must add
    // no warning to the first one's.
    EXPECT_EQ(lobby->View()->GetButton("no_such_button").button.Get(), nullptr);
    EXPECT_EQ(lobby->View()->GetButton("no_such_button").button.Get(), nullptr);
    EXPECT_EQ(log.Count("The view has no button `no_such_button`"), 1);
    EXPECT_EQ(lobby->View()->GetLabel("no_such_label").label.Get(), nullptr);
    EXPECT_EQ(log.Count("The view has no label `no_such_label`"), 1);
}

TEST_F(LobbyScreenTest, HandlersAreAddedOnceWhateverTheOrderOfShowsAndCovers) {
    At(2026, 1, 15, 12, 0);
    lobby->Show();
    lobby->Show();
    LevelScrollListView* carousel = lobby->View()->levelScrollList.Get();
    EXPECT_TRUE(carousel->ScrollEnabled());
    lobby->ExitHandler(); // no popup in this scenario: the lobby keeps its handlers
    EXPECT_TRUE(lobby->HasHandlers());
    lobby->Hide();
    EXPECT_FALSE(lobby->HasHandlers());
    EXPECT_FALSE(carousel->ScrollEnabled()) << "the row freezes while another screen covers the lobby";
    Platform::ScopedLogCapture log;
    lobby->Show();
    Click(Button(LobbyController::ButtonXMasEvent));
    // A handler doubled by the two Shows in a row and not fully removed by Hide would log a second
    // line here.
    EXPECT_EQ(log.Count("The seasonal event is chosen"), 1);
}

} // namespace
} // namespace Vexmire
