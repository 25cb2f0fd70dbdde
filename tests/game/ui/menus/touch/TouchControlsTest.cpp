/*
 * Checks the touch controls from the stored settings, through layout and visibility, to the values
 * that the player's actions read. Each fixture test calls Make or MakeShown, which create the
 * input system and the controller and set the view pointer that the accessors use. Binding to the
 * custom controller waits for the first frame, so a test changes the view before it steps, and the
 * configuration before Make. Once bound, input->Update carries the stick and button state into the
 * custom controller, with two axes per stick, and the checks read it there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/KelEngine.h"
#include "game/core/saves/SettingsBox.h"
#include "game/core/saves/SettingsBoxLoader.h"
#include "game/core/scenarios/Menu.h"
#include "game/ui/base/ResizeScreenHandler.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "game/ui/menus/touch/InputScheme.h"
#include "game/ui/menus/touch/TouchInputController.h"
#include "game/ui/menus/touch/TouchInputView.h"
#include "game/ui/menus/touch/TouchStickView.h"
#include "platform/assets/ProjectSettings.h"
#include "platform/core/LogSink.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/input/Controller.h"
#include "platform/input/InputConfig.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Widget.h"
#include "tests/game/ui/base/UIFixture.h"
#include "tests/game/ui/menus/touch/AllocationCounter.h"

namespace Vexmire {
namespace {

using Platform::Vec2;
using Platform::Vec3;

// Every line logged while it lives.
using LogLines = Platform::ScopedLogCapture;

// The game's touch controls in a Menu scenario, their view from the game's data, on a 1280 x 720
// screen, bound to an input system of their own with the game's input configuration (or one
// whose custom controller is changed by the test).
class TouchControlsTest : public UITest::UIFixture {
protected:
    void SetUp() override {
        UITest::UIFixture::SetUp();
        Platform::ProjectSettings::Current().Load(::Testing::SourceDir() + "/data/ProjectSettings.json"); // the UI layer
        Platform::ProjectSettings::Current().Apply();
        Platform::Device::SetDefaultScreenSize(1280, 720);
        settings = &SettingsBoxLoader::Read("settings_slot_0");
        settings->magnetableSticks = false; // presses take each stick where it stands
        handler = &MakeObject("Resize").AddComponent<ResizeScreenHandler>();
        handler->CheckScreen();
        config = Platform::InputConfig::LoadFile(::Testing::SourceDir() + "/data/Input/InputConfig.json");
    }
    // The time scale goes back first, because a test may end with it at 0. The controller was
    // given a raw pointer to the input system, so the input system must outlive the shutdown.
    void TearDown() override {
        Platform::Time::SetTimeScale(1.0f);
        Kelmont::KelEngine::Shutdown(); // the controller lets go of the input system first
        input.reset();
        SettingsBoxLoader::ResetInstance();
        Platform::Device::Reset();
        UITest::UIFixture::TearDown();
    }
    // The controller, made as the boot makes it; aBeforeBinding may change its view first.
    TouchInputController& Make(const std::function<void(TouchInputView&)>& aBeforeBinding = nullptr) {
        // The new input system takes config as the test left it, so changes to config must come
        // before Make is called.
        input = std::make_unique<Platform::InputSystem>();
        input->Configure(config);
        Kelmont::KelEngine::Add<Menu>(1).Create<TouchInputController>();
        TouchInputController* made = Kelmont::KelEngine::Get<Menu>()->Get<TouchInputController>();
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function that returns a reference.
        EXPECT_NE(made, nullptr);
        made->SetInputSystem(input.get());
        view = made->View();
        EXPECT_NE(view, nullptr);
        for (const auto& stick : view->joysticks)
            stick->resizeScreenHandler = handler;
        if (aBeforeBinding)
            aBeforeBinding(*view);
        return *made;
    }
    // In the SimplifiedGamepad scheme (the movement and aiming sticks), shown and bound, the sticks started.
    TouchInputController& MakeShown() {
        // The theme has to be stored before Initialize, which reads it to choose the scheme. The
        // two steps at the end include the first frame, where the binding takes place.
        settings->inputTheme = 3;
        TouchInputController& controller = Make();
        controller.Initialize();
        controller.SetEnabled(true);
        controller.Show();
        Step(2);
        return controller;
    }
    // Needs a view from Make and an index below the number of sticks: 0 is the movement stick, 1
    // the aiming stick.
    TouchStickView& Stick(int aIndex) { return *view->joysticks[static_cast<size_t>(aIndex)].Get(); }
    UIButtonTrigger& Button(ButtonKind aKind) { return *view->buttons[static_cast<size_t>(aKind)].Get(); }
    // Looks the controller up by name on each call, so it also finds the new one after the input
    // system is configured again. Don't keep the reference across a Configure.
    Platform::Controller& Custom() { return *input->FindCustomController("TouchControls"); }

    SettingsBox* settings = nullptr;
    ResizeScreenHandler* handler = nullptr;
    Platform::InputConfig config;
    std::unique_ptr<Platform::InputSystem> input;
    TouchInputView* view = nullptr;
};

TEST(InputSchemeHelper, AStoredValueOutsideTheFourSchemesIsCasual) {
    struct Case {
        int value;
        InputScheme scheme;
    };
    // 0 to 3 map to the four schemes in order. 4 is the first value past the end, and -1 shows
    // that a negative value falls back too.
    for (const Case& c : {Case{0, InputScheme::Casual}, Case{1, InputScheme::Improved}, Case{2, InputScheme::Gamepad},
                          Case{3, InputScheme::SimplifiedGamepad}, Case{4, InputScheme::Casual}, Case{7, InputScheme::Casual},
                          Case{-1, InputScheme::Casual}})
        EXPECT_EQ(InputSchemeHelper::IntToInputScheme(c.value), c.scheme) << c.value;
}

TEST_F(TouchControlsTest, TheStoredThemeChoosesTheSchemeAndFireFromTheAimingStickOnlyInSimplifiedGamepad) {
    struct Case {
        int theme;
        bool fire;
        bool movementStick;
        bool jumpButton;
    };
    // One controller runs through all the cases, so each Initialize must also undo the one before:
    // theme 3 turns stick fire on, and 7 right after it must turn it off and bring the jump button
    // back.
    TouchInputController& controller = Make();
    // 7 and -1 are both read as Casual, which has a jump button and no movement stick.
    for (const Case& c : {Case{3, true, true, false}, Case{7, false, false, true}, Case{-1, false, false, true},
                          Case{1, false, true, false}, Case{2, false, false, true}}) {
        settings->inputTheme = c.theme;
        controller.Initialize();
        EXPECT_EQ(Stick(1).enableFireSupport, c.fire) << c.theme;
        EXPECT_EQ(Stick(0).GetSceneObject().IsActiveSelf(), c.movementStick) << c.theme;
        EXPECT_EQ(Button(ButtonKind::Jump).GetSceneObject().IsActiveSelf(), c.jumpButton) << c.theme;
        EXPECT_TRUE(Stick(1).GetSceneObject().IsActiveSelf()) << "every scheme aims with a stick";
    }
}

TEST_F(TouchControlsTest, ALayoutAppliedWhilePausedMovesButtonsAtOnceAndSticksAtTheirNextReturnHome) {
    TouchInputController& controller = MakeShown();
    settings->inputTheme = 1;
    controller.Initialize();
    const TouchInputView::SchemeItem& scheme = view->GetScheme(InputScheme::Improved);
    ASSERT_EQ(scheme.button.size(), 8u);
    ASSERT_EQ(scheme.touchStick.size(), 3u);
    const Vec3 stickBefore = Stick(0).GetTransform().LocalPosition();
    Platform::Time::SetTimeScale(0.0f);
    settings->scheme02ButtonsX[1] = 77;
    settings->scheme02ButtonsY[1] = -33;
    settings->scheme02ButtonsScale[1] = 1.5f;
    settings->scheme02SticksX[0] = 60;
    settings->scheme02SticksY[0] = 25;
    settings->scheme02SticksScale[0] = 0.8f;
    controller.Initialize();
    EXPECT_EQ(scheme.button[1].pivot->LocalPosition(), Vec3(77, -33, 0));
    EXPECT_EQ(scheme.button[1].pivot->LocalScale(), Vec3(1.5f, 1.5f, 1.5f));
    EXPECT_FLOAT_EQ(Stick(0).Scale(), 0.8f) << "the scale at once";
    EXPECT_EQ(Stick(0).GetTransform().LocalScale(), Vec3(0.8f, 0.8f, 0.8f));
    Step(30);
    EXPECT_EQ(Stick(0).GetTransform().LocalPosition(), stickBefore) << "no return home yet";
    Platform::Time::SetTimeScale(1.0f);
    // Reset starts the way home. The stick moves over the next frames, with the time scale back at
    // 1, so the check comes after 20 steps and allows an error of 0.001.
    Stick(0).Reset();
    Step(20);
    EXPECT_NEAR(Stick(0).GetTransform().LocalPosition().x, 60.0f, 1e-3f);
    EXPECT_NEAR(Stick(0).GetTransform().LocalPosition().y, 25.0f, 1e-3f);
}

TEST_F(TouchControlsTest, ShorterLayoutArraysLeaveTheExtraItemsWhereTheyAreWithoutAMessage) {
    TouchInputController& controller = Make();
    const TouchInputView::SchemeItem& scheme = view->GetScheme(InputScheme::Casual);
    const Vec3 last = scheme.button[7].pivot->LocalPosition();
    settings->scheme01ButtonsX = {1, 2};
    settings->scheme01ButtonsY = {3, 4};
    settings->scheme01ButtonsScale = {1, 1};
    // Opened only now, so messages from making the controller cannot fail the check for an empty
    // log.
    LogLines log;
    view->SetButtons(InputScheme::Casual, settings->scheme01ButtonsX, settings->scheme01ButtonsY, settings->scheme01ButtonsScale);
    EXPECT_EQ(scheme.button[1].pivot->LocalPosition(), Vec3(2, 4, 0));
    EXPECT_EQ(scheme.button[7].pivot->LocalPosition(), last);
    EXPECT_TRUE(log.Entries().empty());
    (void)controller;
}

TEST_F(TouchControlsTest, ControlsAlphasBelowTheMinimumShowAsOne) {
    TouchInputController& controller = Make();
    ASSERT_FALSE(view->transparentWidgets.empty());
    // 0.2 is shown as it is, so the limit lies above 0.1 and no higher than 0.2. The values below
    // it, 0 included, show as fully opaque.
    for (const auto& [value, shown] : std::vector<std::pair<float, float>>{{0.1f, 1.0f}, {0.2f, 0.2f}, {0.5f, 0.5f}, {0.0f, 1.0f}}) {
        controller.SetControlsAlpha(value);
        for (const auto& widget : view->transparentWidgets)
            EXPECT_FLOAT_EQ(TouchInputView::TransparentAlpha(*widget.Get()), shown) << value;
    }
    // Showing applies the stored alpha.
    settings->controlsAlpha = 0.3f;
    controller.SetEnabled(true);
    controller.Show();
    EXPECT_FLOAT_EQ(TouchInputView::TransparentAlpha(*view->transparentWidgets[0].Get()), 0.3f);
}

TEST_F(TouchControlsTest, TheControlsAreOnScreenExactlyWhileVisibleAndEnabled) {
    TouchInputController& controller = Make();
    const auto pressed = [this] { return Button(ButtonKind::Reload).IsPressed; };
    // Show while disabled: only marked visible.
    controller.Show();
    EXPECT_TRUE(controller.IsVisible());
    EXPECT_FALSE(view->Active());
    // Enabled while visible: shown, fading in on unscaled time.
    Platform::Time::SetTimeScale(0.0f);
    // The time scale stays at 0 to the end of the test, so the fade-outs below have to run on
    // unscaled time too.
    controller.SetEnabled(true);
    EXPECT_TRUE(view->Active());
    Step(33);
    EXPECT_FLOAT_EQ(view->Alpha(), 1.0f);
    // Disabled while visible: everything released, faded out, then inactive.
    Button(ButtonKind::Reload).IsPressed = true;
    controller.SetEnabled(false);
    // Checked before any step: the release comes with the call, not with the end of the fade.
    EXPECT_FALSE(pressed());
    Step(33);
    EXPECT_FALSE(view->Active());
    // Hide: not visible, released; enabling then only stores the flag.
    controller.SetEnabled(true);
    Step(33);
    EXPECT_TRUE(view->Active());
    Button(ButtonKind::Reload).IsPressed = true;
    controller.Hide();
    EXPECT_FALSE(controller.IsVisible());
    EXPECT_FALSE(pressed());
    Step(33);
    EXPECT_FALSE(view->Active());
    controller.SetEnabled(false);
    controller.SetEnabled(true);
    EXPECT_TRUE(controller.IsEnabled());
    EXPECT_FALSE(view->Active()) << "not visible: only stored";
    // Show while enabled: shown.
    controller.Show();
    EXPECT_TRUE(view->Active());
}

TEST_F(TouchControlsTest, ResetControlsAndTheApplicationPauseReleaseEveryButtonAndRecentreTheSticks) {
    TouchInputController& controller = MakeShown();
    const auto hold = [this] {
        Button(ButtonKind::Jump).IsPressed = true;
        Stick(0).Press(1, Vec2(230, 210));
        Stick(0).Drag(1, Vec2(50, 0));
        ASSERT_TRUE(Stick(0).IsTouched());
    };
    hold();
    controller.ResetControls();
    EXPECT_FALSE(Button(ButtonKind::Jump).IsPressed);
    EXPECT_FALSE(Stick(0).IsTouched());
    EXPECT_EQ(Stick(0).Direction(), Vec2(0, 0));
    hold();
    // No step follows, so the release must happen inside SetPaused itself.
    Platform::Device::SetPaused(true);
    EXPECT_FALSE(Button(ButtonKind::Jump).IsPressed);
    EXPECT_FALSE(Stick(0).IsTouched());
    hold();
    Platform::Device::SetPaused(false);
    EXPECT_TRUE(Stick(0).IsTouched()) << "resuming releases nothing";
    // Hiding mid-drag releases the stick too.
    controller.Hide();
    EXPECT_FALSE(Stick(0).IsTouched());
    EXPECT_FALSE(Button(ButtonKind::Jump).IsPressed);
}

TEST_F(TouchControlsTest, TheReloadButtonFadesOnGameTimeAndTheActionButtonAnswersOnlyWhileTheViewIsActive) {
    TouchInputController& controller = Make();
    UIButtonTrigger& reload = *view->btnReload.Get();
    UIButtonTrigger& action = *view->btnActivate.Get();
    // With the view inactive the request is dropped, not kept for later: the show further down
    // begins with the button off.
    controller.ShowActionButton(true);
    EXPECT_FALSE(view->IsVisibleActionButton()) << "the view is not active";
    // The reload button, in contrast, takes the request before the view is shown. It is active at
    // alpha 0 at once, and the steps bring it to 1.
    controller.ShowReloadButton(true);
    EXPECT_TRUE(reload.GetSceneObject().IsActiveSelf());
    EXPECT_FLOAT_EQ(reload.Alpha(), 0.0f);
    Step(10);
    EXPECT_FLOAT_EQ(reload.Alpha(), 1.0f);
    reload.IsPressed = true;
    controller.ShowReloadButton(false);
    EXPECT_TRUE(reload.GetSceneObject().IsActiveSelf()) << "until the fade ends";
    Step(10);
    EXPECT_FALSE(reload.GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(reload.IsPressed);

    controller.SetEnabled(true);
    controller.Show();
    EXPECT_FALSE(action.GetSceneObject().IsActiveSelf()) << "a show starts without the action button";
    controller.ShowActionButton(true);
    EXPECT_TRUE(view->IsVisibleActionButton());
    EXPECT_TRUE(action.GetSceneObject().IsActiveSelf());
    // The button enters from 30 below its place and rises to 0, but leaves to only 10 below, so
    // the two directions use different offsets.
    EXPECT_NEAR(action.GetTransform().LocalPosition().y, -30.0f, 1e-4f);
    Step(17);
    EXPECT_NEAR(action.GetTransform().LocalPosition().y, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(action.Alpha(), 1.0f);
    controller.ShowActionButton(true);
    EXPECT_TRUE(action.GetSceneObject().IsActiveSelf()) << "asking for the state it has does nothing";
    controller.ShowActionButton(false);
    Step(11);
    EXPECT_FALSE(action.GetSceneObject().IsActiveSelf());
    EXPECT_NEAR(action.GetTransform().LocalPosition().y, -10.0f, 1e-4f);
}

TEST_F(TouchControlsTest, TheFeedHandsTheSticksAndButtonsToTheCustomController) {
    TouchInputController& controller = MakeShown();
    ASSERT_TRUE(controller.IsInitialized());
    ASSERT_EQ(controller.BoundController(), &Custom());
    settings->inputTheme = 3;
    controller.Initialize();
    // Movement stick up and right of its home, the aiming stick at its rim, the right fire button held.
    Stick(0).Press(1, Vec2(230, 210));
    Stick(0).Drag(1, Vec2(30, 80));
    Stick(1).Press(2, Vec2(1050, 210));
    // A drag is an offset, not a screen position: (0, -200) after a press at (1050, 210) points
    // straight down and reaches the rim, which gives -1 on axis 3.
    Stick(1).Drag(2, Vec2(0, -200));
    Button(ButtonKind::FireRight).IsPressed = true;
    input->Update(0.0);
    // Stick 0 fills axes 0 and 1, stick 1 axes 2 and 3. The slanted drag of stick 0 is compared
    // with the stick's own Direction instead of a fixed number.
    EXPECT_NEAR(Custom().GetAxis(0), Stick(0).Direction().x, 1e-6f);
    EXPECT_NEAR(Custom().GetAxis(1), Stick(0).Direction().y, 1e-6f);
    EXPECT_NEAR(Custom().GetAxis(3), -1.0f, 1e-5f);
    // Entry 2 is the right fire button, while 7 and 8 come from the sticks, so 8 can be set with
    // no jump button pressed.
    EXPECT_FALSE(Custom().GetButton(0));
    EXPECT_TRUE(Custom().GetButton(2));
    EXPECT_FALSE(Custom().GetButton(7)) << "fire waits for the cooldown";
    EXPECT_TRUE(Custom().GetButton(8)) << "jump from the movement stick";
    EXPECT_TRUE(input->Player().GetButton("Jump"));
    // The steps let the cooldown run out; the custom controller learns of it only at the next
    // Update.
    Step(8);
    input->Update(0.2);
    EXPECT_TRUE(Custom().GetButton(7));
    EXPECT_TRUE(input->Player().GetButton("Fire"));
    // With stick jumps off the jump entry is no longer written: it keeps its last value.
    settings->stickJump = false;
    // The stick is released, but entry 8 still reads true, because nothing writes it while
    // stickJump is off. Turning the setting on again lets the released stick write false.
    Stick(0).Release();
    input->Update(0.3);
    EXPECT_TRUE(Custom().GetButton(8));
    settings->stickJump = true;
    input->Update(0.4);
    EXPECT_FALSE(Custom().GetButton(8));
}

TEST_F(TouchControlsTest, TheFeedAllocatesNothing) {
    TouchInputController& controller = MakeShown();
    settings->inputTheme = 3;
    controller.Initialize();
    Stick(0).Press(1, Vec2(230, 210));
    Stick(0).Drag(1, Vec2(0, 80));
    Stick(1).Press(2, Vec2(1050, 210));
    Stick(1).Drag(2, Vec2(200, 0));
    // One call before counting, so that anything set up on the first feed is left out of the
    // count.
    controller.OnInputSourceUpdate();
    // The counter has no reset and covers the whole program, so only the difference matters. The
    // loop calls the handler directly, which keeps the input system's own work out of it.
    const long before = TouchTest::Allocations();
    for (int i = 0; i < 1000; ++i)
        controller.OnInputSourceUpdate();
    EXPECT_EQ(TouchTest::Allocations(), before);
}

TEST_F(TouchControlsTest, PulledValuesOutsideTheArraysReadAsZeroAndFalse) {
    // A custom controller with more elements than the view feeds.
    for (auto& custom : config.customControllers) {
        // Ten axes against the 6 the view feeds and twelve buttons against its 9, so axes 6 to 9
        // and buttons 9 to 11 have no source.
        custom.axes = 10;
        custom.buttons = 12;
    }
    LogLines log;
    // In this mode the custom controller asks for the values, so it also asks for indices past the
    // view's arrays. The flag has to be set before the first frame, when the binding is made.
    TouchInputController& controller = Make([](TouchInputView& aView) { aView.useUpdateCallbacks = true; });
    controller.SetEnabled(true);
    controller.Show();
    Step(2);
    EXPECT_EQ(log.Count("Controller has wrong number of elements! Pads: 6, Buttons: 9."), 1);
    Stick(1).Press(2, Vec2(1050, 210));
    Stick(1).Drag(2, Vec2(200, 0));
    Button(ButtonKind::MoveLeft).IsPressed = true;
    input->Update(0.0);
    EXPECT_NEAR(Custom().GetAxis(2), 1.0f, 1e-5f) << "pulled, not pushed";
    EXPECT_TRUE(Custom().GetButton(5));
    for (int i = 6; i < 10; ++i)
        EXPECT_EQ(Custom().GetAxis(i), 0.0f) << i;
    for (int i = 9; i < 12; ++i)
        EXPECT_FALSE(Custom().GetButton(i)) << i;
}

TEST_F(TouchControlsTest, AControllerWithFewerElementsTakesWhatItHasAndNothingPastIt) {
    for (auto& custom : config.customControllers) {
        custom.axes = 2;
        custom.buttons = 3;
    }
    LogLines log;
    TouchInputController& controller = MakeShown();
    EXPECT_EQ(log.Count("Controller has wrong number of elements! Pads: 6, Buttons: 9."), 1);
    Stick(0).Press(1, Vec2(230, 210));
    Stick(0).Drag(1, Vec2(200, 0));
    // FireRight goes to entry 2, the last one this controller has. Activate goes to entry 4, which
    // it lacks, so only the view's own values show it.
    Button(ButtonKind::FireRight).IsPressed = true;
    Button(ButtonKind::Activate).IsPressed = true;
    input->Update(0.0);
    EXPECT_EQ(Custom().AxisCount(), 2);
    EXPECT_NEAR(Custom().GetAxis(0), 1.0f, 1e-5f);
    EXPECT_TRUE(Custom().GetButton(2));
    EXPECT_EQ(controller.ButtonValues().size(), 9u) << "the view's own values stay whole";
    EXPECT_EQ(controller.ButtonValues()[4], 1);
}

TEST_F(TouchControlsTest, WithoutAControllerOfTheTagItAssertsOnceAndStaysUnboundForGood) {
    LogLines log;
    // Only the tag on the view changes. The input system still has its TouchControls controller,
    // so Custom() works in the last check.
    TouchInputController& controller = Make([](TouchInputView& aView) { aView.controllerTag = "Missing"; });
    Step(10);
    EXPECT_EQ(log.Count("A matching controller was not found for tag `Missing`."), 1);
    // True means that the binding was tried, not that it found a controller.
    EXPECT_TRUE(controller.IsInitialized());
    EXPECT_EQ(controller.BoundController(), nullptr);
    EXPECT_EQ(input->EventInputSourceUpdate.Count(), 0) << "nothing subscribed, not once a frame";
    controller.OnInputSourceUpdate(); // nothing to feed
    input->Update(0.0);
    EXPECT_FALSE(Custom().GetButton(0));
}

TEST_F(TouchControlsTest, TheBindingRunsOnceOnTheFirstFrameAndFollowsAReconfiguredInputSystem) {
    TouchInputController& controller = Make();
    EXPECT_FALSE(controller.IsInitialized()) << "binding waits for the first frame";
    Step(1);
    EXPECT_TRUE(controller.IsInitialized());
    // One subscriber: the five steps that follow must not add another, or each Update would feed
    // twice.
    EXPECT_EQ(input->EventInputSourceUpdate.Count(), 1);
    Step(5);
    EXPECT_EQ(input->EventInputSourceUpdate.Count(), 1) << "bound once";
    // Configuring the input system again makes new custom controllers: the feed goes to the new one.
    input->Configure(config);
    controller.SetEnabled(true);
    controller.Show();
    Step(2);
    Button(ButtonKind::Activate).IsPressed = true;
    input->Update(0.0);
    EXPECT_EQ(controller.BoundController(), &Custom());
    EXPECT_TRUE(Custom().GetButton(4));
}

TEST_F(TouchControlsTest, FewerThanTwoSticksSkipTheMissingFireAndJumpWithOneWarning) {
    LogLines log;
    // Cuts the list before the first frame, so the axis values are sized for one stick. Stick(1)
    // must not be used in this test.
    TouchInputController& controller = Make([](TouchInputView& aView) { aView.joysticks.resize(1); });
    controller.SetEnabled(true);
    controller.Show();
    Step(2);
    settings->inputTheme = 3;
    controller.Initialize();
    controller.Initialize();
    Stick(0).Press(1, Vec2(230, 210));
    Stick(0).Drag(1, Vec2(0, 200));
    for (int i = 0; i < 5; ++i)
        input->Update(0.1 * i);
    EXPECT_EQ(log.Count("sticks, two are expected"), 1);
    // Two axes for the one stick left. The button entries keep their places, so the stick jump is
    // still entry 8, and entry 7, the fire of the missing stick, reads false.
    EXPECT_EQ(controller.AxisValues().size(), 2u);
    EXPECT_TRUE(Custom().GetButton(8)) << "stick 0 still jumps";
    EXPECT_FALSE(Custom().GetButton(7));
}

TEST_F(TouchControlsTest, LayoutItemsWithoutTheirPartsAreReportedAndTheOthersStillApplied) {
    TouchInputController& controller = Make();
    // Taken from schemes directly because the test has to change it. The ASSERT makes sure that
    // the scheme01 settings belong to it.
    TouchInputView::SchemeItem& scheme = view->schemes[0];
    ASSERT_EQ(scheme.kind, InputScheme::Casual);
    scheme.button[0].pivot = nullptr;
    scheme.touchStick[0].stick = nullptr;
    LogLines log;
    settings->inputTheme = 0;
    // Item 1 comes after the incomplete item 0, so its new x of 5 shows that the layout goes on
    // past an item without a pivot.
    settings->scheme01ButtonsX[1] = 5;
    controller.Initialize();
    EXPECT_EQ(log.Count("Item Jump has missed button or pivot (Scheme Casual:0)."), 1);
    EXPECT_EQ(log.Count("Item Movement has missed stick (Scheme Casual:0)."), 1);
    EXPECT_EQ(scheme.button[1].pivot->LocalPosition().x, 5.0f);
}

TEST_F(TouchControlsTest, AHandheldInPortraitTurnsToLandscapeLeft) {
    // The device is set up before Make, because the turn happens while the controller is made: no
    // step comes before the check. 828 wide by 1792 high counts as portrait.
    Platform::DeviceOverrides overrides;
    overrides.deviceType = Platform::DeviceType::Handheld;
    Platform::Device::Configure(overrides);
    Platform::Device::SetDefaultScreenSize(828, 1792);
    ASSERT_EQ(Platform::Device::Orientation(), Platform::ScreenOrientation::Portrait);
    (void)Make();
    EXPECT_EQ(Platform::Device::Orientation(), Platform::ScreenOrientation::LandscapeLeft);
}

} // namespace
} // namespace Vexmire
