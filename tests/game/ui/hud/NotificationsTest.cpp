/*
 * Checks which popup the notification queue shows, for how long, and which pooled object it uses.
 * A test appends records with SchedulePopup and then runs frames in which the scene steps first
 * and the controller's Execute comes second. Popups animate in the step, and the queue reacts to
 * their state in Execute, so a hide that ends in a step can be acted on in the same frame. A
 * record leaves the queue before its popup has finished hiding, which is why the tests follow the
 * popup object and the queue separately.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "game/ui/hud/BadgePopupView.h"
#include "game/ui/hud/NotificationsController.h"
#include "platform/core/LogSink.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpriteWidget.h"
#include "tests/game/ui/base/UIFixture.h"

namespace Vexmire {
namespace {

// The notification queue over the designer's "UI/NotificationsView/NotificationsView", ticked by
// hand once after every frame, as the Menu scenario does.
class NotificationsTest : public UITest::UIFixture {
protected:
    // AddedToEngine is called by hand because no engine runs this controller. A failed assertion
    // here makes gtest skip the test body, so the tests may use View() without a null check.
    void SetUp() override {
        UIFixture::SetUp();
        _controller = std::make_unique<NotificationsController>();
        _controller->AddedToEngine();
        ASSERT_NE(_controller->View(), nullptr);
    }
    // Undoes SetUp in reverse: the controller leaves and is destroyed while the fixture's world
    // still exists.
    void TearDown() override {
        _controller->RemovedFromEngine();
        _controller.reset();
        UIFixture::TearDown();
    }

    // The defaults describe a ring that runs from 0 to its maximum of 1. A test with another range
    // must also set maxValue itself, since it stays 1 here.
    static ScheduledPopup Record(PopupKind aKind, float aDelay, float aFrom = 0.0f, float aTo = 1.0f) {
        ScheduledPopup popup;
        popup.kind = aKind;
        popup.maxValue = 1.0f;
        popup.fromValue = aFrom;
        popup.toValue = aTo;
        popup.title = "Title";
        popup.description = "Description";
        popup.delay = aDelay;
        return popup;
    }
    // One frame of the game: the world, then the controller.
    void Frame() {
        // The order matters to the frame counts below: with Execute first, the queue would see a
        // finished hide one frame later.
        Step();
        _controller->Execute();
    }
    // This is the live queue, so index 0 means another record once the head has left. Tests take
    // the head's view pointer before that happens.
    [[nodiscard]] const std::vector<ScheduledPopup>& Queue() const { return _controller->ScheduledPopups(); }
    [[nodiscard]] NotificationsView& View() const { return *_controller->View(); }

    std::unique_ptr<NotificationsController> _controller;
};

// The pool is still empty after five idle frames, so popups are made on demand and not ahead of
// time.
TEST_F(NotificationsTest, TheViewIsAlwaysUpAndAnEmptyQueueDoesNothing) {
    EXPECT_TRUE(View().Active());
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_TRUE(View().Pool().empty());
    EXPECT_FALSE(View().IsVisiblePopup());
}

TEST_F(NotificationsTest, TwoRecordsOfOneFrameShowOneAfterTheOtherHasFinishedHiding) {
    _controller->SchedulePopup(Record(PopupKind::Badge, 0.5f)).SchedulePopup(Record(PopupKind::Gamepad, 0.5f));
    Frame();
    ASSERT_EQ(Queue().size(), 2u);
    ASSERT_TRUE(Queue()[0].isVisible);
    // The pointer is kept because the record that holds it leaves the queue while the popup is
    // still hiding.
    BadgePopupView* first = Queue()[0].view.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsUsed());
    EXPECT_TRUE(first->Active());
    EXPECT_FALSE(Queue()[1].isVisible);

    // The head stays for its delay, then leaves the queue while its popup hides; the second shows
    // on the first frame after that hide has finished, not before.
    // At the controller's turn in each frame: was the first popup free, and did the second show?
    bool freeAtTurn = false;
    int frames = 0;
    while (frames < 300) {
        Step();
        ++frames;
        // This is the state seen at the previous turn. If the popup was free at turn N and the
        // second did not show in that turn, the loop comes round again with wasFree true and the
        // assertion below fails.
        const bool wasFree = freeAtTurn;
        freeAtTurn = !first->IsUsed();
        _controller->Execute();
        ASSERT_FALSE(wasFree) << "a free turn went by without showing the second, frame " << frames;
        if (Queue().size() == 1u && Queue()[0].isVisible)
            break;
    }
    ASSERT_LT(frames, 300);
    EXPECT_FALSE(first->IsUsed());
    EXPECT_FALSE(first->Active()) << "a finished hide deactivates its popup";
    EXPECT_TRUE(freeAtTurn) << "the second showed while the first was still hiding";
    EXPECT_EQ(Queue()[0].kind, PopupKind::Gamepad);
    // 0.5 s of delay (32 frames of 1/64 s) and the designer's 0.3 s hide (about 20 frames).
    EXPECT_GE(frames, 32 + 19);
    EXPECT_LE(frames, 32 + 22);
}

// The first Execute shows the popup and the second one retires the record. The queue is then
// empty, yet the popup still counts as used, so an empty queue does not mean an empty screen.
TEST_F(NotificationsTest, ADelayOfZeroHidesOnTheFrameAfterShowing) {
    _controller->SchedulePopup(Record(PopupKind::Badge, 0.0f));
    Frame();
    ASSERT_EQ(Queue().size(), 1u);
    ASSERT_TRUE(Queue()[0].isVisible);
    BadgePopupView* popup = Queue()[0].view.Get();
    Frame();
    EXPECT_TRUE(Queue().empty());
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsUsed()) << "used until its hide has finished";
}

// A kind used twice in a row reuses its popup once hidden; two kinds use two popups.
TEST_F(NotificationsTest, PopupsArePooledByKind) {
    struct Case {
        PopupKind second;
        bool samePopup;
    };
    // Both cases share one controller and one pool, so the second starts with the Badge popup left
    // by the first.
    for (const Case& c : {Case{PopupKind::Badge, true}, Case{PopupKind::Challenge, false}}) {
        SCOPED_TRACE(static_cast<int>(c.second));
        const size_t poolBefore = View().Pool().size();
        _controller->SchedulePopup(Record(PopupKind::Badge, 0.1f)).SchedulePopup(Record(c.second, 0.1f));
        Frame();
        BadgePopupView* first = Queue()[0].view.Get();
        // StepUntil steps the world itself, so the condition runs Execute alone. Calling Frame()
        // here would step twice per turn.
        ASSERT_TRUE(_harness->StepUntil(
            [&] {
                _controller->Execute();
                return Queue().size() == 1u && Queue()[0].isVisible;
            },
            200));
        EXPECT_EQ(Queue()[0].view.Get() == first, c.samePopup);
        EXPECT_EQ(Queue()[0].view.Get()->GetKind(), c.second);
        // Waits until the last popup has hidden as well. Otherwise the next case would start with
        // a popup still in use and the pool count would no longer be predictable.
        ASSERT_TRUE(_harness->StepUntil(
            [&] {
                _controller->Execute();
                return Queue().empty() && !View().IsVisiblePopup();
            },
            200));
        EXPECT_LE(View().Pool().size(), poolBefore + 2);
    }
    // Badge, then Badge again (one object), then Badge and Challenge: two objects in all.
    EXPECT_EQ(View().Pool().size(), 2u);
}

TEST_F(NotificationsTest, TheQueueRunsWhileTheGameIsPaused) {
    // With game time stopped, the queue can empty only if both the delays and the hide animations
    // run on unscaled time.
    Platform::Time::SetTimeScale(0.0f);
    _controller->SchedulePopup(Record(PopupKind::Badge, 0.25f)).SchedulePopup(Record(PopupKind::Badge, 0.25f));
    // EXPECT is used rather than ASSERT so that a failure still reaches the line that restores the
    // time scale, which is global and would leak into later tests.
    EXPECT_TRUE(_harness->StepUntil(
        [&] {
            _controller->Execute();
            return Queue().empty() && !View().IsVisiblePopup();
        },
        300));
    Platform::Time::SetTimeScale(1.0f);
}

TEST_F(NotificationsTest, ARecordWithoutATemplateIsDroppedAndTheNextOneShows) {
    auto& items = View().notifications;
    // Removes the Challenge template from this view, so the record scheduled below has nothing to
    // be built from.
    items.erase(std::remove_if(items.begin(), items.end(), [](const auto& aItem) { return aItem.kind == PopupKind::Challenge; }),
                items.end());
    // The capture must exist before the frame runs, because the message is logged inside Execute.
    Platform::ScopedLogCapture log;
    _controller->SchedulePopup(Record(PopupKind::Challenge, 1.0f)).SchedulePopup(Record(PopupKind::Badge, 1.0f));
    // The first frame drops the Challenge record with one message and leaves Badge at the head.
    // Badge is checked for being visible after the second frame.
    Frame();
    EXPECT_EQ(log.Count("Popup kind `Challenge` is not registered in IngameView!"), 1);
    ASSERT_EQ(Queue().size(), 1u);
    EXPECT_EQ(Queue()[0].kind, PopupKind::Badge);
    Frame();
    ASSERT_EQ(Queue().size(), 1u);
    EXPECT_TRUE(Queue()[0].isVisible);
    EXPECT_NE(Queue()[0].view.Get(), nullptr);
}

TEST_F(NotificationsTest, AnAchievedPopupCountsUpAfterAppearingThenRevealsItsPicture) {
    // The 10 s delay outlasts the whole test, which runs at most 221 frames or about 3.5 s, so the
    // popup cannot start hiding during the count.
    ScheduledPopup record = Record(PopupKind::Badge, 10.0f, 4.0f, 10.0f);
    record.maxValue = 10.0f;
    record.isAchieved = true;
    record.picture = "ach_butcher";
    _controller->SchedulePopup(record);
    Frame();
    BadgePopupView* popup = Queue()[0].view.Get();
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(popup->Max(), 10.0f);
    EXPECT_FLOAT_EQ(popup->VisualValue(), 4.0f);
    EXPECT_FALSE(popup->IsPictureShowed());
    ASSERT_NE(popup->lblValue.Get(), nullptr);
    EXPECT_EQ(popup->lblValue.Get()->GetText(), "4");
    ASSERT_NE(popup->sprFill.Get(), nullptr);
    // The fill is the current value over the maximum: 4 / 10 = 0.4.
    EXPECT_FLOAT_EQ(popup->sprFill.Get()->fillAmount, 0.4f);

    // Through the show animation (0.35 s) the ring keeps its start.
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_FLOAT_EQ(popup->VisualValue(), 4.0f);
    float last = 4.0f;
    ASSERT_TRUE(_harness->StepUntil(
        [&] {
            _controller->Execute();
            // Checked on every frame, so a count that ever ran backwards would fail. ASSERT macros
            // cannot be used here, as they need a function that returns void.
            EXPECT_GE(popup->VisualValue(), last);
            last = popup->VisualValue();
            // The picture must appear in the very frame in which the value reaches 10. The exact
            // comparison works only if the count ends on its target and not merely near it.
            EXPECT_EQ(popup->IsPictureShowed(), popup->VisualValue() == 10.0f);
            return popup->IsPictureShowed();
        },
        200));
    EXPECT_FLOAT_EQ(popup->VisualValue(), 10.0f);
    EXPECT_EQ(popup->lblValue.Get()->GetText(), "10");
    EXPECT_FLOAT_EQ(popup->sprFill.Get()->fillAmount, 1.0f);
    ASSERT_NE(popup->sprPicture.Get(), nullptr);
    EXPECT_TRUE(popup->sprPicture.Get()->GetSceneObject().IsActiveSelf());
}

// Dividing 3 by a maximum of 0 would give infinity, so the ring has to treat this case apart and
// show a fill of 0.
TEST_F(NotificationsTest, ARingWithAMaximumOfZeroStaysEmpty) {
    ScheduledPopup record = Record(PopupKind::Badge, 1.0f, 3.0f, 5.0f);
    record.maxValue = 0.0f;
    _controller->SchedulePopup(record);
    Frame();
    BadgePopupView* popup = Queue()[0].view.Get();
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(popup->sprFill.Get()->fillAmount, 0.0f);
}

} // namespace
} // namespace Vexmire
