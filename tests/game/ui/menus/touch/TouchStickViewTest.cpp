/*
 * Drives a touch stick view with hand-made Press, Drag and Release calls and checks what it
 * reports: axis, distance, fire, jump, touch ownership and the positions of knob and container.
 * The fixture wires one stick with a ring and a knob, then steps a frame so that it starts; later
 * steps let the fire cooldown, the return home and the fades advance. Input acts at once on the
 * output, while movement and waiting need steps. Settings, screen size and time scale are shared
 * outside the scene, so they are put back after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/core/saves/SettingsBox.h"
#include "game/core/saves/SettingsBoxLoader.h"
#include "game/ui/base/ResizeScreenHandler.h"
#include "game/ui/menus/touch/TouchStickView.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/SpriteWidget.h"
#include "platform/ui/Widget.h"
#include "tests/game/ui/base/UIFixture.h"

namespace Vexmire {
namespace {

using Platform::Vec2;
using Platform::Vec3;

constexpr float kRadius = 100.0f;
constexpr float kPi = 3.14159265f;

// One stick of radius 100 in a group at the screen's centre, on a 1280 x 720 screen whose UI is
// 1280 units wide (a drag of one pixel is one unit), started by one frame.
class TouchStickViewTest : public UITest::UIFixture {
protected:
    // Order matters: the screen size is set before CheckScreen measures it, and the stick's fields
    // are wired before Step, because the first frame starts the stick with whatever it then holds.
    void SetUp() override {
        UITest::UIFixture::SetUp();
        Platform::Device::SetDefaultScreenSize(1280, 720);
        settings = &SettingsBoxLoader::Read("settings_slot_0");
        handler = &MakeObject("Resize").AddComponent<ResizeScreenHandler>();
        handler->CheckScreen();
        Platform::SceneObject& group = MakeObject("Group");
        Platform::SceneObject& object = MakeObject("Stick", &group);
        object.AddComponent<Platform::Widget>();
        stick = &object.AddComponent<TouchStickView>();
        stick->radius = kRadius;
        stick->container = &object.GetTransform();
        stick->sprBackground = &MakeObject("Ring", &object).AddComponent<Platform::SpriteWidget>();
        knob = &MakeObject("Knob", &object).AddComponent<Platform::SpriteWidget>();
        stick->sprStick = knob;
        stick->resizeScreenHandler = handler;
        Step();
    }
    void TearDown() override {
        // The time scale is process-wide; one test sets it to 0, and without this line later tests
        // in the same run would have cooldowns and tweens that stand still.
        Platform::Time::SetTimeScale(1.0f);
        SettingsBoxLoader::ResetInstance();
        Platform::Device::Reset();
        UITest::UIFixture::TearDown();
    }
    // A press of finger 1 at the stick's home (the screen's centre), then a drag by aDelta.
    void PressAndDrag(const Vec2& aDelta) {
        // (640, 360) is half of 1280 x 720, so the press is at distance 0 from the container and
        // the drag alone decides the axis.
        stick->Press(1, Vec2(640, 360));
        // Drag takes a movement, not a position, and movements within one touch add up.
        stick->Drag(1, aDelta);
    }
    // A drag to aPart of the radius at aDegrees.
    void PushTo(float aPart, float aDegrees) {
        // Degrees count from the positive x axis towards positive y, so 90 is straight up and -90
        // straight down.
        const float a = aDegrees * kPi / 180.0f;
        PressAndDrag(Vec2(std::cos(a) * aPart * kRadius, std::sin(a) * aPart * kRadius));
    }
    [[nodiscard]] float AxisLength() const { return std::hypot(stick->Direction().x, stick->Direction().y); }

    SettingsBox* settings = nullptr;
    ResizeScreenHandler* handler = nullptr;
    TouchStickView* stick = nullptr;
    Platform::SpriteWidget* knob = nullptr;
};

TEST_F(TouchStickViewTest, BeyondTheRadiusTheAxisHasLengthOneAndAScaledKnobMovesByTwoMinusTheScale) {
    ASSERT_TRUE(stick->IsInit());
    // (300, 400) is 500 long, five times the radius; it is clamped to length 1 and keeps its
    // direction, (0.6, 0.8).
    PressAndDrag(Vec2(300, 400));
    EXPECT_NEAR(AxisLength(), 1.0f, 1e-5f);
    EXPECT_NEAR(stick->Distance(), 1.0f, 1e-6f);
    EXPECT_NEAR(stick->Direction().x, 0.6f, 1e-5f);
    stick->Release();

    // At scale 1.5 the radius is 150 and the knob's offset half the clamped distance.
    stick->SetScale(1.5f);
    EXPECT_EQ(stick->GetTransform().LocalScale(), Vec3(1.5f, 1.5f, 1.5f));
    PressAndDrag(Vec2(500, 0));
    EXPECT_NEAR(AxisLength(), 1.0f, 1e-5f);
    // The factor is 2 - 1.5 = 0.5, applied to the clamped 150 and not to the 500 dragged, hence
    // 75.
    EXPECT_NEAR(knob->GetTransform().LocalPosition().x, 75.0f, 1e-4f);
    EXPECT_NEAR(knob->GetTransform().LocalPosition().y, 0.0f, 1e-4f);
}

TEST_F(TouchStickViewTest, ALockedAxisStaysZeroInTheOutputAndTheKnob) {
    stick->lockYAxis = true;
    PressAndDrag(Vec2(30, 40));
    // The drag is 50 long, yet x is 30 / 100 = 0.3: the axis is a share of the radius and is not
    // stretched to make up for the locked y.
    EXPECT_NEAR(stick->Direction().x, 0.3f, 1e-5f);
    EXPECT_EQ(stick->Direction().y, 0.0f);
    EXPECT_EQ(knob->GetTransform().LocalPosition().y, 0.0f);
    EXPECT_NEAR(knob->GetTransform().LocalPosition().x, 30.0f, 1e-4f);
}

TEST_F(TouchStickViewTest, AtTheRimItFiresFromTheCooldownStopsOneInsideAndARenewedContactWaitsAgain) {
    PressAndDrag(Vec2(200, 0));
    EXPECT_FALSE(stick->IsFire()) << "the first reading at the rim only starts the wait";
    // One step is 1/64 s, so six steps give 0.09375 s and seven 0.109375 s, on either side of the
    // 0.1 s wait.
    Step(6); // 0.094 s
    EXPECT_FALSE(stick->IsFire());
    Step(1); // 0.109 s
    EXPECT_TRUE(stick->IsFire());
    // 1 % inside the rim stops it at once.
    stick->Drag(1, Vec2(-101, 0));
    // The stick sums the raw drag, not the clamped one: 200 - 101 = 99 units, or 0.99 of the
    // radius. Starting from the clamped 100 would leave it almost centred.
    EXPECT_NEAR(stick->Distance(), 0.99f, 1e-5f);
    EXPECT_FALSE(stick->IsFire());
    // Back at the rim the 0.1 s start again.
    stick->Drag(1, Vec2(1, 0));
    // 99 + 1 = 100 puts the finger exactly on the rim, which already counts as full distance.
    EXPECT_FALSE(stick->IsFire());
    Step(6);
    EXPECT_FALSE(stick->IsFire());
    Step(1);
    EXPECT_TRUE(stick->IsFire());
}

TEST_F(TouchStickViewTest, AtTimeScaleZeroTheRimNeverFires) {
    PressAndDrag(Vec2(200, 0));
    Platform::Time::SetTimeScale(0.0f);
    EXPECT_FALSE(stick->IsFire());
    // Thirty steps are about 0.47 s of unscaled time, over four times the wait, so a cooldown on
    // real time would have fired.
    Step(30);
    EXPECT_FALSE(stick->IsFire()) << "the cooldown counts game time";
}

TEST_F(TouchStickViewTest, JumpsWhenPushedFarEnoughWithinTheAngleRangeOfUp) {
    struct Case {
        float part;
        float degrees;
        bool support;
        bool jumps;
    };
    // The pairs close in on both limits. A push of 0.39 fails and 0.41 passes; 45.5 degrees is
    // 44.5 away from up and passes, 44 is 46 away and fails. The last row shows that a push past
    // the radius still jumps, and the one before it that without support nothing does.
    const Case cases[] = {
        {0.6f, 130.0f, true, true},  {0.6f, 140.0f, true, false}, {0.39f, 90.0f, true, false}, {0.39f, 130.0f, true, false},
        {1.0f, 45.5f, true, true},   {1.0f, 44.0f, true, false},  {0.6f, -90.0f, true, false}, {0.41f, 90.0f, true, true},
        {0.6f, 90.0f, false, false}, {2.0f, 100.0f, true, true},
    };
    for (const Case& c : cases) {
        stick->enableJumpSupport = c.support;
        PushTo(c.part, c.degrees);
        EXPECT_EQ(stick->IsJump(), c.jumps) << c.part << " of the radius at " << c.degrees << " degrees";
        // Ending the touch lets each case begin with a press of its own, free of the previous
        // case's drag.
        stick->Release();
    }
}

TEST_F(TouchStickViewTest, AMagnetablePressWithinReachMovesTheContainerAndAFartherOneIsIgnored) {
    int touches = 0;
    stick->EventTouch.Add([&touches] { ++touches; });
    // 250 units right of the container: it comes under the finger.
    stick->Press(1, Vec2(640 + 250, 360));
    EXPECT_TRUE(stick->IsTouched());
    EXPECT_EQ(touches, 1);
    // Pixel 890 is 250 right of the centre, and a pixel is a unit here, so the container's
    // position equals the press offset.
    EXPECT_EQ(stick->container->LocalPosition(), Vec3(250, 0, 0));
    stick->Release();
    // Release leaves the container where the magnet took it. Put back by hand, it is 301 units
    // from the next press; from (250, 0) it would be about 391, too far to test the limit closely.
    stick->container->SetLocalPosition(Vec3(0, 0, 0));
    // 301 units away: no touch at all.
    stick->Press(2, Vec2(640, 360 + 301));
    EXPECT_FALSE(stick->IsTouched());
    EXPECT_EQ(stick->CurrentTouchId(), TouchStickView::kNoTouch);
    EXPECT_EQ(touches, 1) << "no touch event";
    EXPECT_EQ(stick->container->LocalPosition(), Vec3(0, 0, 0));
}

TEST_F(TouchStickViewTest, WithoutMagnetismAPressAnywhereTakesTheStickWhereItIs) {
    // The flag changes after the stick has started, so the test also relies on the setting taking
    // effect at the next press.
    settings->magnetableSticks = false;
    stick->Press(1, Vec2(640 + 500, 360));
    EXPECT_TRUE(stick->IsTouched());
    EXPECT_EQ(stick->container->LocalPosition(), Vec3(0, 0, 0));
}

TEST_F(TouchStickViewTest, OnlyTheOwningTouchDragsOrReleasesAndASecondPressIsIgnored) {
    stick->Press(1, Vec2(640, 360));
    stick->Press(2, Vec2(650, 360));
    EXPECT_EQ(stick->CurrentTouchId(), 1);
    stick->Drag(2, Vec2(50, 0));
    EXPECT_EQ(stick->Direction(), Vec2(0, 0));
    stick->Drag(1, Vec2(0, 50));
    EXPECT_NEAR(stick->Direction().y, 0.5f, 1e-5f);
    // The second finger lifting leaves the stick to the first.
    stick->Release(2);
    // Release with an id acts only when that id owns the stick; Release without one, as used
    // elsewhere here, ends whichever touch is current.
    EXPECT_TRUE(stick->IsTouched());
    EXPECT_NEAR(stick->Direction().y, 0.5f, 1e-5f);
    stick->Release(1);
    EXPECT_FALSE(stick->IsTouched());
}

TEST_F(TouchStickViewTest, ADisabledStickOrOneWithoutItsResizeHandlerHearsNothing) {
    stick->SetEnable(false);
    stick->Press(1, Vec2(640, 360));
    EXPECT_FALSE(stick->IsTouched());
    stick->SetEnable(true);
    // The stick is enabled again first, so the missing handler is the only thing left that can
    // refuse the press.
    stick->resizeScreenHandler = nullptr;
    stick->Press(1, Vec2(640, 360));
    EXPECT_FALSE(stick->IsTouched());
}

TEST_F(TouchStickViewTest, AReleaseRecentresTheOutputReturnsHomeOnGameTimeAndRunsItsCallbacksOnce) {
    int releases = 0;
    int releaseCallbacks = 0;
    int touchCallbacks = 0;
    stick->EventRelease.Add([&releases] { ++releases; });
    // These two run for one touch only, whereas an EventRelease listener stays; the second press
    // further down tells them apart.
    stick->OnTouch([&touchCallbacks] { ++touchCallbacks; }).OnRelease([&releaseCallbacks] { ++releaseCallbacks; });
    stick->SetStickOffset(Vec3(40, -20, 0));
    stick->Press(1, Vec2(640 + 100, 360));
    stick->Drag(1, Vec2(60, 0));
    stick->Release();
    EXPECT_FALSE(stick->IsTouched());
    EXPECT_EQ(stick->CurrentTouchId(), TouchStickView::kNoTouch);
    EXPECT_EQ(stick->Direction(), Vec2(0, 0));
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(releaseCallbacks, 1);
    EXPECT_EQ(touchCallbacks, 1);
    // The widget tweens to its home in 0.25 s; the knob springs back toward the centre meanwhile.
    const float knobBefore = knob->GetTransform().LocalPosition().x;
    // Eight steps are 0.125 s, half the tween; the ten after them bring it to 0.281 s, past its
    // end.
    Step(8);
    EXPECT_NE(stick->GetTransform().LocalPosition(), Vec3(40, -20, 0)) << "still on its way";
    EXPECT_LT(knob->GetTransform().LocalPosition().x, knobBefore);
    Step(10);
    EXPECT_NEAR(stick->GetTransform().LocalPosition().x, 40.0f, 1e-3f);
    EXPECT_NEAR(stick->GetTransform().LocalPosition().y, -20.0f, 1e-3f);
    // (680, 340) lies (40, -20) from the screen's centre, right on the home set above.
    stick->Press(1, Vec2(680, 340));
    stick->Release();
    EXPECT_EQ(releases, 2);
    EXPECT_EQ(releaseCallbacks, 1) << "the one-shot callbacks are cleared";
    EXPECT_EQ(touchCallbacks, 1);
}

TEST_F(TouchStickViewTest, ResetAndHideMidDragReleaseTheStick) {
    PressAndDrag(Vec2(80, 0));
    stick->Reset();
    EXPECT_FALSE(stick->IsTouched());
    EXPECT_EQ(stick->Direction(), Vec2(0, 0));
    // Hide releases as the finger's lifting does, once the stick has been shown.
    int releases = 0;
    // Added after Reset, so the count of 1 below belongs to Hide alone.
    stick->EventRelease.Add([&releases] { ++releases; });
    stick->Show();
    EXPECT_TRUE(stick->IsVisible());
    PressAndDrag(Vec2(0, 80));
    stick->Hide();
    EXPECT_FALSE(stick->IsVisible());
    EXPECT_FALSE(stick->IsTouched());
    EXPECT_EQ(stick->Direction(), Vec2(0, 0));
    EXPECT_EQ(releases, 1);
    // Disabling resets as well.
    PressAndDrag(Vec2(0, 80));
    stick->SetEnable(false);
    EXPECT_FALSE(stick->IsTouched());
}

TEST_F(TouchStickViewTest, SetVisibleFadesRingAndKnobToTheMaximumAlphaOrZero) {
    EXPECT_FLOAT_EQ(knob->Alpha(), stick->maxAlpha) << "set when the stick started";
    stick->SetVisible(false);
    // The fade runs over frames; eight steps, 0.125 s, are enough for it to end in either
    // direction.
    Step(8);
    EXPECT_FLOAT_EQ(knob->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(stick->sprBackground->Alpha(), 0.0f);
    stick->SetVisible(true);
    Step(8);
    EXPECT_FLOAT_EQ(knob->Alpha(), stick->maxAlpha);
}

} // namespace
} // namespace Vexmire
