/*
 * Feeds UIPointerRouter a pointer id, a position, a pressed flag and the widget under the pointer,
 * and compares the events it sends back as a list of short strings. The router keeps state for
 * each pointer between calls, so the order of the Update calls is what each test is about. No
 * scene or camera is needed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/UIPointerRouter.h"

using namespace Platform;

namespace {

// Widgets are only compared by address here.
Widget* const kButton = reinterpret_cast<Widget*>(0x10);
// Both are made-up addresses with no object behind them, so nothing may dereference them. They
// only have to differ from each other and from null.
Widget* const kOther = reinterpret_cast<Widget*>(0x20);

const char* Name(UIEventKind aKind) {
    switch (aKind) {
    case UIEventKind::Press: return "press";
    case UIEventKind::Release: return "release";
    case UIEventKind::Click: return "click";
    case UIEventKind::HoverOver: return "over";
    case UIEventKind::HoverOut: return "out";
    case UIEventKind::Drag: return "drag";
    case UIEventKind::DragOver: return "dragover";
    case UIEventKind::DragOut: return "dragout";
    }
    // Reached only by a value outside the listed kinds. Without a default label, a compiler can
    // point out a kind that was added but not handled above.
    return "?";
}

// Writes each event as kind:target, where any target but kButton counts as other. The router's
// callback holds this, so a Recorder must stay where it was built. The log is declared first and
// therefore exists before the router and outlives it.
struct Recorder {
    std::vector<std::string> log;
    UIPointerRouter router{[this](const UIPointerEvent& aEvent) {
        log.push_back(std::string(Name(aEvent.Kind)) + (aEvent.Target == kButton ? ":button" : ":other"));
    }};
};

} // namespace

TEST(UIPointerRouter, PressAndReleaseOnOneButtonClickIt) {
    Recorder r;
    r.router.Update(7, {10, 10}, true, kButton);
    r.router.Update(7, {11, 10}, false, kButton);
    EXPECT_EQ(r.log, (std::vector<std::string>{"press:button", "release:button", "click:button"}));
}

TEST(UIPointerRouter, ReleasingElsewhereGivesNoClick) {
    Recorder r;
    r.router.Update(7, {10, 10}, true, kButton);
    r.router.Update(7, {90, 10}, true, kOther);
    r.router.Update(7, {90, 10}, false, kOther);
    // The release goes to the widget that was pressed, not to the one under the pointer.
    EXPECT_EQ(r.log, (std::vector<std::string>{"press:button", "drag:button", "dragout:button", "dragover:other", "release:button"}));
}

TEST(UIPointerRouter, MouseHoversInAndOutAndTouchesDoNot) {
    Recorder r;
    const int64_t mouse = UIPointerRouter::kMouseTouchId;
    r.router.Update(mouse, {1, 1}, false, nullptr);
    r.router.Update(mouse, {10, 10}, false, kButton);
    // The same position again raises nothing; hover events come only when the target changes.
    r.router.Update(mouse, {10, 10}, false, kButton);
    r.router.Update(mouse, {90, 10}, false, kOther);
    r.router.Update(mouse, {200, 10}, false, nullptr);
    EXPECT_EQ(r.log, (std::vector<std::string>{"over:button", "out:button", "over:other", "out:other"}));
    r.log.clear();
    // A touch that is not pressed has no hover.
    r.router.Update(3, {10, 10}, false, kButton);
    EXPECT_TRUE(r.log.empty());
}

TEST(UIPointerRouter, SmallMovesAreNoDragAndCancelReleasesWithoutClick) {
    Recorder r;
    r.router.DragThreshold = 5;
    r.router.Update(1, {10, 10}, true, kButton);
    // A move of (2, 1) is about 2.2 long, under the threshold of 5; the next one, 20 from the
    // press, is over it.
    r.router.Update(1, {12, 11}, true, kButton);
    EXPECT_FALSE(r.router.IsDragging(1));
    r.router.Update(1, {30, 10}, true, kButton);
    EXPECT_TRUE(r.router.IsDragging(1));
    r.router.Cancel(1);
    EXPECT_EQ(r.log, (std::vector<std::string>{"press:button", "drag:button", "release:button"}));
    EXPECT_EQ(r.router.Pressed(1), nullptr);
}

TEST(UIPointerRouter, ForgottenWidgetsGetNothingMore) {
    Recorder r;
    r.router.Update(1, {10, 10}, true, kButton);
    r.router.Forget(kButton);
    // The button's press was dropped by Forget, so this release reaches neither the button nor the
    // widget now under the pointer.
    r.router.Update(1, {10, 10}, false, kOther);
    EXPECT_EQ(r.log, (std::vector<std::string>{"press:button"}));
}
