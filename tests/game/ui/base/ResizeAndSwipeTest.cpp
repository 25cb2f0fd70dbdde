/*
 * Checks how the resize handler turns the screen size into a layout size and scale, and how the
 * swipe helper turns mouse or touch input into a direction and a corner. The resize tests override
 * the global device settings, let frames run and collect the events raised. The swipe tests need
 * no scene: a rig passes events to its own input system, updates it and then lets the helper read
 * it. Positions grow to the right and upward.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/ui/base/ResizeScreenHandler.h"
#include "game/ui/base/SwipeHelper.h"
#include "platform/core/LogSink.h"
#include "platform/device/Device.h"
#include "platform/input/InputSystem.h"
#include "tests/game/ui/base/UIFixture.h"

using Platform::InputEvent;
using Platform::Vec2;
using Vexmire::ResizeScreenHandler;
using Vexmire::SwipeCorner;
using Vexmire::SwipeDirection;
using Vexmire::SwipeHelper;

namespace {

class ResizeScreenHandlerTest : public UITest::UIFixture {
protected:
    // The overrides are global, so they are emptied here to keep one test's screen size from
    // reaching the next.
    void TearDown() override {
        Platform::Device::Configure(Platform::DeviceOverrides{});
        UITest::UIFixture::TearDown();
    }
    static void SetScreen(int aWidth, int aHeight) {
        Platform::DeviceOverrides overrides;
        overrides.screenWidth = aWidth;
        overrides.screenHeight = aHeight;
        Platform::Device::Configure(overrides);
    }
};

// The width is the screen width times activeHeight / screenHeight, rounded up, and the scale is
// that width over 828. For 1000 x 2000 with an active height of 1792 this gives 1000 * 0.896 = 896
// and a scale of about 1.08.
TEST_F(ResizeScreenHandlerTest, TheLayoutSizeFollowsTheRootsActiveHeightFromTheFirstFrameOn) {
    struct Case {
        int screenWidth, screenHeight, activeHeight;
        float width, height, scale;
    };
    const Case cases[] = {
        {1080, 2340, 1792, 828.0f, 1792.0f, 1.0f}, // k = 0.7658…: ceiling(827.08) = 828
        {828, 1792, 1792, 828.0f, 1792.0f, 1.0f},  // the default size still raises on the first frame
        {1280, 720, 720, 1280.0f, 720.0f, 1280.0f / 828.0f},
        {1000, 2000, 1792, 896.0f, 1792.0f, 896.0f / 828.0f},
    };
    for (const Case& c : cases) {
        SetScreen(c.screenWidth, c.screenHeight);
        _root->activeHeight = c.activeHeight;
        // Each case gets its own handler, because the event on the first frame is part of what is
        // checked.
        auto& handler = MakeObject("Resize").AddComponent<ResizeScreenHandler>();
        std::vector<Vec2> sizes;
        std::vector<float> scales;
        handler.OnResizeEvent([&](Vec2 aSize, float aScale) {
            sizes.push_back(aSize);
            scales.push_back(aScale);
        });
        Step(3);
        // Three frames ran but the size did not change after the first, so there is one event and
        // no more.
        ASSERT_EQ(sizes.size(), 1u) << c.screenWidth << "x" << c.screenHeight;
        EXPECT_FLOAT_EQ(sizes[0].x, c.width) << c.screenWidth << "x" << c.screenHeight;
        EXPECT_FLOAT_EQ(sizes[0].y, c.height) << c.screenWidth << "x" << c.screenHeight;
        EXPECT_FLOAT_EQ(scales[0], c.scale) << c.screenWidth << "x" << c.screenHeight;
        EXPECT_FLOAT_EQ(handler.Width(), c.width);
        EXPECT_FLOAT_EQ(handler.Scale(), c.scale);
        Platform::Destroy(&handler.GetSceneObject());
        // Lets the destruction take effect before the next case adds its handler.
        Step();
    }
}

TEST_F(ResizeScreenHandlerTest, ASizeChangeResizesAgainAndATurnRaisesTheOrientationEvent) {
    SetScreen(828, 1792);
    _root->activeHeight = 1792;
    auto& handler = MakeObject("Resize").AddComponent<ResizeScreenHandler>();
    int resizes = 0;
    std::vector<Platform::ScreenOrientation> turns;
    handler.OnResizeEvent([&](Vec2, float) { ++resizes; });
    // This event is static and outlives the handler. The callback refers to a local list, so it
    // has to be removed before the test returns.
    const auto turn =
        ResizeScreenHandler::EventOrientationChanged.Add([&](Platform::ScreenOrientation aOrientation) { turns.push_back(aOrientation); });
    Step(2);
    EXPECT_EQ(resizes, 1);
    // The first layout counts as a resize but not as a turn.
    EXPECT_TRUE(turns.empty());
    SetScreen(1792, 828);
    Step(2);
    EXPECT_EQ(resizes, 2);
    EXPECT_EQ(turns, std::vector<Platform::ScreenOrientation>{Platform::ScreenOrientation::LandscapeLeft});
    ResizeScreenHandler::EventOrientationChanged.Remove(turn);
}

TEST_F(ResizeScreenHandlerTest, WithoutAUIRootItReportsIt) {
    Platform::Destroy(&_root->GetSceneObject());
    // The destroyed root is gone only after a frame; without this the new handler could still find
    // it.
    Step();
    Platform::ScopedLogCapture log;
    Platform::SceneObject::Create("Resize").AddComponent<ResizeScreenHandler>();
    // The report comes while the component is being added, with no frame needed.
    EXPECT_TRUE(log.Contains("Can't find UIRoot on the scene!"));
}

// The swipe helper over an input system of its own, fed frame by frame.
struct SwipeRig {
    Platform::InputSystem input;
    // Declared after input, whose address it holds, so it is built later and destroyed earlier.
    SwipeHelper helper{&input};
    double now = 0.0;
    SwipeRig() { input.Configure(Platform::InputConfig{}); }
    // The order matters: events go in first, Update turns them into this frame's state, and the
    // helper reads that state last.
    void Frame(const std::vector<InputEvent>& aEvents) {
        for (const InputEvent& event : aEvents)
            input.HandleEvent(event);
        now += 1.0 / 60.0;
        input.Update(now);
        helper.UpdateInput();
    }
    // A press at aFrom, a move, and a release at aTo, by mouse or finger; the swipe of the last frame.
    Vexmire::SwipeData Drag(Vec2 aFrom, Vec2 aTo, bool aTouch) {
        if (aTouch) {
            Frame({InputEvent::Touch(InputEvent::Kind::TouchDown, 1, aFrom.x, aFrom.y)});
            Frame({InputEvent::Touch(InputEvent::Kind::TouchMove, 1, aTo.x, aTo.y)});
            Frame({InputEvent::Touch(InputEvent::Kind::TouchUp, 1, aTo.x, aTo.y)});
        } else {
            // The move comes before the button in the same frame, so that the press happens at
            // aFrom and not at the pointer's old place.
            Frame({InputEvent::MouseMove(aFrom.x, aFrom.y), InputEvent::MouseButton(0, true)});
            Frame({InputEvent::MouseMove(aTo.x, aTo.y)});
            // A button event carries no position; the release takes the place of the last move.
            Frame({InputEvent::MouseButton(0, false)});
        }
        return helper.Swipe();
    }
};

// A swipe has to be longer than 10 px, so exactly 10 gives None for both values. The larger of the
// two distances sets the direction, and a tie goes to the horizontal one. In these cases a drag
// with no vertical part reads RightBottom whether it goes right or left.
TEST(SwipeHelper, DragsGiveTheirDirectionAndCorner) {
    struct Case {
        const char* name;
        Vec2 from, to;
        bool touch;
        SwipeDirection direction;
        SwipeCorner corner;
    };
    const Case cases[] = {
        {"10 px is no swipe", {100, 100}, {110, 100}, false, SwipeDirection::None, SwipeCorner::None},
        {"10.01 px is one", {100, 100}, {110.01f, 100}, false, SwipeDirection::Right, SwipeCorner::RightBottom},
        {"|dx| = |dy| is horizontal", {100, 100}, {120, 120}, false, SwipeDirection::Right, SwipeCorner::RightTop},
        {"a pure left drag", {300, 200}, {200, 200}, true, SwipeDirection::Left, SwipeCorner::RightBottom},
        {"a pure up drag", {300, 200}, {300, 300}, true, SwipeDirection::Up, SwipeCorner::RightTop},
        {"down and to the left", {300, 300}, {280, 200}, true, SwipeDirection::Down, SwipeCorner::LeftBottom},
        {"up and to the left", {300, 300}, {200, 320}, false, SwipeDirection::Left, SwipeCorner::LeftTop},
    };
    for (const Case& c : cases) {
        // A fresh rig for each case, so no earlier drag can leave its start point behind.
        SwipeRig rig;
        const Vexmire::SwipeData swipe = rig.Drag(c.from, c.to, c.touch);
        EXPECT_EQ(swipe.direction, c.direction) << c.name;
        EXPECT_EQ(swipe.corner, c.corner) << c.name;
    }
}

TEST(SwipeHelper, AMovingTouchStaysWithoutDirectionUntilItEndsByDefault) {
    SwipeRig rig;
    rig.Frame({InputEvent::Touch(InputEvent::Kind::TouchDown, 3, 100, 100)});
    rig.Frame({InputEvent::Touch(InputEvent::Kind::TouchMove, 3, 300, 100)});
    // The finger is already 200 px away, far beyond the threshold, yet the helper waits for the
    // release.
    EXPECT_EQ(rig.helper.Swipe().direction, SwipeDirection::None);
    rig.Frame({InputEvent::Touch(InputEvent::Kind::TouchMove, 3, 400, 100)});
    EXPECT_EQ(rig.helper.Swipe().direction, SwipeDirection::None);
    rig.Frame({InputEvent::Touch(InputEvent::Kind::TouchUp, 3, 400, 100)});
    EXPECT_EQ(rig.helper.Swipe().direction, SwipeDirection::Right);
    // The swipe carries the ends that stood before this frame's detection.
    EXPECT_EQ(rig.helper.Swipe().startPosition, (Vec2{100, 100}));
    EXPECT_FLOAT_EQ(rig.helper.GetHorizontalSwipeDistance(), 0.0f); // the origin moved to the end

    SwipeRig live;
    // With the flag off the direction is given during the move: y falls from 100 to 40, which is
    // down.
    live.helper.detectSwipeOnlyAfterRelease = false;
    live.Frame({InputEvent::Touch(InputEvent::Kind::TouchDown, 3, 100, 100)});
    live.Frame({InputEvent::Touch(InputEvent::Kind::TouchMove, 3, 100, 40)});
    EXPECT_EQ(live.helper.Swipe().direction, SwipeDirection::Down);
}

} // namespace
