/*
 * Checks the mouse cursor: a view that switches between looks, the looks' own animations, and the
 * controller that maps screen points into UI space and swaps the software cursor with the system
 * one. Tests of the view and its looks build them by hand and pass seconds straight to Execute, so
 * no frame has to run. Most controller tests create it in a Menu scenario and let the engine tick
 * it. A look is first chosen by SetCursor and its object goes on with the next SetCursorPosition;
 * later calls reach the chosen look.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "framework/core/KelEngine.h"
#include "game/core/data/ThingPreset.h"
#include "game/core/saves/SettingsBox.h"
#include "game/core/saves/SettingsBoxLoader.h"
#include "game/core/scenarios/Menu.h"
#include "game/ui/hud/CursorController.h"
#include "game/ui/hud/CursorView.h"
#include "game/ui/hud/Cursors.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/SpriteWidget.h"
#include "platform/ui/UICamera.h"
#include "tests/game/ui/base/UIFixture.h"

namespace Vexmire {
namespace {

using Platform::Vec3;

class CursorsTest : public UITest::UIFixture {
protected:
    // Settings, device state and time scale are static and would carry over into the next test, so
    // they are put back before the base drops the harness.
    void TearDown() override {
        SettingsBoxLoader::ResetInstance();
        Platform::Device::Reset();
        Platform::Time::SetTimeScale(1.0f);
        UITest::UIFixture::TearDown();
    }

    // A cursor look of class T under the view, off as designer data leaves it.
    template <class T>
    T& AddLook(CursorSetView& aView, CursorId aId, const std::string& aName) {
        Platform::SceneObject& object = MakeObject(aName, &aView.GetSceneObject());
        T& look = object.template AddComponent<T>();
        look.id = aId;
        // Switched off last, so that a test can tell whether the view turned the look on.
        object.SetActive(false);
        // The order of this list matters: of two looks with one id, the earlier entry receives
        // positions and animations.
        aView.cursors.emplace_back(&object.GetTransform());
        return look;
    }
    CursorView& MakeView() { return MakeObject("CursorView").AddComponent<CursorView>(); }

    // The game's cursor controller in a Menu scenario, its view from the game's data.
    CursorController& AddController() {
        Kelmont::KelEngine::Add<Menu>(1).Create<CursorController>();
        CursorController* controller = Kelmont::KelEngine::Get<Menu>()->Get<CursorController>();
        // EXPECT is used because ASSERT returns without a value, which a function returning a
        // reference cannot do.
        EXPECT_NE(controller, nullptr);
        EXPECT_NE(controller->View(), nullptr);
        return *controller;
    }
    // Finds the look by its type, not its id, and gives null when the view has none.
    static ReloadCursor* ReloadLook(CursorView& aView) {
        for (const auto& look : aView.Looks()) {
            if (auto* reload = dynamic_cast<ReloadCursor*>(look.Get()))
                return reload;
        }
        return nullptr;
    }
};

TEST_F(CursorsTest, AnUnknownIdHidesEveryLookAndForwardsNothing) {
    CursorView& view = MakeView();
    HandCursor& hand = AddLook<HandCursor>(view, CursorId::Hand, "Hand");
    ReloadCursor& reload = AddLook<ReloadCursor>(view, CursorId::Reload, "Reload");
    view.SetCursor(CursorId::Hand);
    view.SetCursorPosition(Vec3(5, 6, 0));
    EXPECT_TRUE(hand.GetSceneObject().IsActiveSelf());

    // No look carries this id, so the view falls back to Default as its current id, although it
    // has no look for that one either.
    view.SetCursor(CursorId::MachineGunAim);
    EXPECT_EQ(view.CurrentCursorId(), CursorId::Default);
    EXPECT_FALSE(hand.IsActive());
    EXPECT_FALSE(hand.GetSceneObject().IsActiveSelf());
    // Position, press, animation and time all go to the chosen look. With none chosen they must
    // change nothing, and the checks below cover both looks.
    view.SetCursorPosition(Vec3(50, 60, 0));
    view.SetCursorDown(true);
    view.AniamteCursor(1.0f);
    view.Execute(0.5f);
    EXPECT_EQ(hand.Position(), Vec3(5, 6, 0)) << "no look takes the position";
    EXPECT_FALSE(hand.IsAnimating());
    EXPECT_FALSE(reload.IsAnimating());
    EXPECT_FALSE(hand.GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(reload.GetSceneObject().IsActiveSelf());
}

TEST_F(CursorsTest, OfTwoLooksSharingAnIdOnlyTheFirstMovesAndAnimates) {
    CursorView& view = MakeView();
    ReloadCursor& first = AddLook<ReloadCursor>(view, CursorId::Reload, "First");
    ReloadCursor& second = AddLook<ReloadCursor>(view, CursorId::Reload, "Second");
    // Choosing marks both looks as active, but later calls go to the first match.
    view.SetCursor(CursorId::Reload);
    EXPECT_TRUE(first.IsActive());
    EXPECT_TRUE(second.IsActive()) << "both are chosen";
    EXPECT_EQ(view.CurrentCursorId(), CursorId::Reload);
    view.SetCursorPosition(Vec3(10, 20, 0));
    view.AniamteCursor(1.0f);
    EXPECT_TRUE(first.GetSceneObject().IsActiveSelf());
    EXPECT_EQ(first.Position(), Vec3(10, 20, 0));
    EXPECT_TRUE(first.IsAnimating());
    // An object goes on when its look gets a position, and the second look never gets one.
    EXPECT_FALSE(second.GetSceneObject().IsActiveSelf()) << "the other's object stays off";
    EXPECT_FALSE(second.IsAnimating());
}

TEST_F(CursorsTest, AChosenLookStaysOffUntilItsFirstPosition) {
    CursorView& view = MakeView();
    DefaultCursor& arrow = AddLook<DefaultCursor>(view, CursorId::Default, "Arrow");
    view.SetCursor(CursorId::Default);
    EXPECT_TRUE(arrow.IsActive());
    EXPECT_FALSE(arrow.GetSceneObject().IsActiveSelf()) << "not where it was last hidden";
    view.SetCursorPosition(Vec3(1, 2, 0));
    EXPECT_TRUE(arrow.GetSceneObject().IsActiveSelf());
    // Chosen again while chosen: it stays on; chosen after a hide: off until the next position.
    view.SetCursor(CursorId::Default);
    EXPECT_TRUE(arrow.GetSceneObject().IsActiveSelf());
    // There is no Hand look in this view, so this simply hides the arrow.
    view.SetCursor(CursorId::Hand);
    view.SetCursor(CursorId::Default);
    EXPECT_FALSE(arrow.GetSceneObject().IsActiveSelf());
}

TEST_F(CursorsTest, TheMouseOutsideTheWindowIsClampedToTheNearestEdge) {
    Platform::Camera* camera = Platform::UICamera::Current() != nullptr ? Platform::UICamera::Current()->GetCamera() : nullptr;
    ASSERT_NE(camera, nullptr);
    const float w = static_cast<float>(camera->PixelWidth());
    const float h = static_cast<float>(camera->PixelHeight());
    const Platform::Transform& space = _root->GetTransform();
    // The expected values go through the same function with points already on the edge or inside.
    // The table therefore checks the clamping alone, and the checks on 360 below fix the scale.
    const auto at = [&](float aX, float aY) { return CursorController::GetScreenToGuiSpace(Vec3(aX, aY, 0), space, *camera); };
    struct Case {
        Vec3 screen;
        Vec3 expected;
    };
    // Each axis is clamped by itself: x -500 becomes 0 while y stays at h / 2, and a point far off
    // on both axes lands in the corner (0, h). The last point lies inside and must not move.
    const Case cases[] = {
        {Vec3(-500, h / 2, 0), at(0, h / 2)},  {Vec3(w + 900, h / 2, 0), at(w, h / 2)}, {Vec3(w / 2, -1e6f, 0), at(w / 2, 0)},
        {Vec3(w / 2, h * 3, 0), at(w / 2, h)}, {Vec3(-1e9f, 1e9f, 0), at(0, h)},        {Vec3(w / 4, h / 4, 0), at(w / 4, h / 4)},
    };
    for (const Case& c : cases) {
        const Vec3 got = at(c.screen.x, c.screen.y);
        EXPECT_NEAR(got.x, c.expected.x, 0.01f) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(got.y, c.expected.y, 0.01f) << c.screen.x << "," << c.screen.y;
        // The result lies flat in the root's plane, so z is compared exactly.
        EXPECT_EQ(got.z, 0.0f);
    }
    // The screen's edges are the UI root's: half its active height above the centre.
    EXPECT_NEAR(at(w / 2, h).y, 360.0f, 0.5f);
    // The root is 720 units high around its centre, so the bottom edge lies at -360.
    EXPECT_NEAR(at(w / 2, 0).y, -360.0f, 0.5f);
}

TEST_F(CursorsTest, AThingThatIsNoWeaponKeepsTheCursorAndAWeaponShowsItsAttackLook) {
    CursorController& controller = AddController();
    CursorView& view = *controller.View();
    EXPECT_EQ(view.CurrentCursorId(), CursorId::Hand) << "the look at creation";
    struct Case {
        ThingCategory category;
        CursorId attack;
        CursorId expected;
    };
    // The cases run in order on one controller and each starts from the look the last one left.
    // Boots come after the weapon and so expect SimpleAim, not Hand. The first three carry
    // ShotgunAim, which would show up if the category were ignored.
    const Case cases[] = {
        {ThingCategory::Suit, CursorId::ShotgunAim, CursorId::Hand},      {ThingCategory::Helmet, CursorId::ShotgunAim, CursorId::Hand},
        {ThingCategory::Explosive, CursorId::ShotgunAim, CursorId::Hand}, {ThingCategory::Weapon, CursorId::SimpleAim, CursorId::SimpleAim},
        {ThingCategory::Boots, CursorId::Default, CursorId::SimpleAim},
    };
    for (const Case& c : cases) {
        ThingPreset thing;
        thing.category = c.category;
        thing.attackCursorId = c.attack;
        controller.SetCursor(thing);
        EXPECT_EQ(view.CurrentCursorId(), c.expected) << static_cast<int>(c.category);
    }
}

TEST_F(CursorsTest, AHeldHandKeepsItsFullTiltAndTiltsBackAtTheSameSpeed) {
    CursorView& view = MakeView();
    HandCursor& hand = AddLook<HandCursor>(view, CursorId::Hand, "Hand");
    Platform::SceneObject& tilt = MakeObject("Tilt", &hand.GetSceneObject());
    // The tilt turns a child, with from and to as Euler angles. With the straight curve below, the
    // angle is the time multiplied by 20.
    hand.animTransform = &tilt.GetTransform();
    hand.from = Vec3(0, 0, 0);
    hand.to = Vec3(0, 0, 20);
    hand.curve = Platform::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    view.SetCursor(CursorId::Hand);
    view.SetCursorDown(true);
    for (int i = 0; i < 60; ++i)
        view.Execute(0.05f); // 3 s at speed 3: long past the top
    // 3 s at speed 3 would be 9, but the time stops at 1.
    EXPECT_FLOAT_EQ(hand.Time(), 1.0f);
    EXPECT_NEAR(tilt.GetTransform().LocalEulerAngles().z, 20.0f, 0.01f) << "curve(1)";
    // Still animating at the top, because the button is held.
    EXPECT_TRUE(hand.IsAnimating());
    view.SetCursorDown(false);
    view.Execute(0.1f);
    // 0.1 s at speed 3 takes 0.3 off the full 1.
    EXPECT_NEAR(hand.Time(), 0.7f, 1e-5f) << "back at speed 3";
    // Takes 0.9 from 0.7, so the time has to stop at 0 instead of going below it.
    view.Execute(0.3f);
    EXPECT_FLOAT_EQ(hand.Time(), 0.0f);
    EXPECT_FALSE(hand.IsAnimating());
    EXPECT_NEAR(tilt.GetTransform().LocalEulerAngles().z, 0.0f, 0.01f);
}

TEST_F(CursorsTest, TheReloadLookFillsInOneAndAHalfUnscaledSecondsWhilePlayIsFrozen) {
    CursorController& controller = AddController();
    controller.SetEnabled(true);
    controller.Show();
    // The look is chosen before the animation starts, because the view passes the animation to the
    // look chosen at that moment.
    controller.SetCursor(CursorId::Reload);
    controller.AniamteCursor(1.5f);
    ReloadCursor* reload = ReloadLook(*controller.View());
    ASSERT_NE(reload, nullptr);
    EXPECT_FLOAT_EQ(reload->Fill(), 0.0f);
    // Frozen after the fill has begun, so its progress can come only from unscaled time.
    Platform::Time::SetTimeScale(0.0f);
    Step(95); // 1.484 s of 1/64 s frames
    EXPECT_LT(reload->Fill(), 1.0f);
    EXPECT_TRUE(reload->IsAnimating());
    // The 96th frame brings the sum to 96 / 64 = 1.5 s. Both 1/64 and 1.5 are exact in binary, so
    // no rounding rest can leave the fill just short.
    Step(1); // 1.5 s
    EXPECT_FLOAT_EQ(reload->Fill(), 1.0f);
    EXPECT_FALSE(reload->IsAnimating());
    EXPECT_FLOAT_EQ(reload->sprFill->fillAmount, 1.0f);
}

TEST_F(CursorsTest, NoDurationEndsTheReloadFillAndTheAimKickAtOnceAtTheirEnd) {
    CursorView& view = MakeView();
    ReloadCursor& reload = AddLook<ReloadCursor>(view, CursorId::Reload, "Reload");
    SimpleAimCursor& aim = AddLook<SimpleAimCursor>(view, CursorId::SimpleAim, "Aim");
    Platform::SceneObject& ring = MakeObject("Ring", &aim.GetSceneObject());
    // Each entry holds a transform, its start and its end: the ring shrinks from 2 to 1.
    aim.scales = {{&ring.GetTransform(), Vec3(2, 2, 1), Vec3(1, 1, 1)}};
    aim.curve = Platform::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // NaN compares false with every number, so a plain test for zero or less would let it through
    // to the division.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const float duration : {0.0f, -1.0f, nan}) {
        // The pass before left the fill at 1, so without a reset the check below would pass even
        // if Animate did nothing.
        reload.Reset();
        reload.Animate(duration);
        // The fill is complete as soon as Animate returns, before time has been passed in.
        EXPECT_FLOAT_EQ(reload.Fill(), 1.0f) << duration;
        EXPECT_FALSE(reload.IsAnimating()) << duration;
        reload.Execute(0.1f);
        EXPECT_FLOAT_EQ(reload.Fill(), 1.0f) << duration;

        aim.Reset();
        EXPECT_EQ(ring.GetTransform().LocalScale(), Vec3(2, 2, 1));
        aim.duration = duration; // the designer's duration
        aim.Animate();
        EXPECT_EQ(ring.GetTransform().LocalScale(), Vec3(1, 1, 1)) << duration;
        EXPECT_FALSE(aim.IsAnimating()) << duration;
        aim.Execute(0.1f);
        // Progress worked out by dividing by a zero or NaN duration could turn the scale into NaN
        // on the next step.
        EXPECT_FALSE(std::isnan(ring.GetTransform().LocalScale().x)) << duration;
    }
}

TEST_F(CursorsTest, TheAimKickRunsOverTheGivenDurationOrItsOwn) {
    CursorView& view = MakeView();
    SimpleAimCursor& aim = AddLook<SimpleAimCursor>(view, CursorId::SimpleAim, "Aim");
    Platform::SceneObject& ring = MakeObject("Ring", &aim.GetSceneObject());
    aim.scales = {{&ring.GetTransform(), Vec3(2, 2, 1), Vec3(1, 1, 1)}};
    // The same ring is in both lists, so one kick drives its scale and its position together.
    aim.positions = {{&ring.GetTransform(), Vec3(0, 10, 0), Vec3(0, 0, 0)}};
    aim.curve = Platform::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    aim.duration = 0.2f;
    struct Case {
        float duration; // <= 0: Animate() with its own 0.2 s
        float half;
    };
    // The first case uses the cursor's own 0.2 s, so its half is 0.1 s. The second passes 1 s,
    // which must win over the 0.2 s, so its half is 0.5 s.
    for (const Case c : {Case{0.0f, 0.1f}, Case{1.0f, 0.5f}}) {
        if (c.duration > 0.0f) {
            aim.Animate(c.duration);
        } else {
            aim.Animate();
        }
        aim.Execute(c.half);
        // Halfway along a straight curve the scale is between 2 and 1, at 1.5, and y between 10
        // and 0, at 5.
        EXPECT_NEAR(ring.GetTransform().LocalScale().x, 1.5f, 1e-4f) << c.half;
        EXPECT_NEAR(ring.GetTransform().LocalPosition().y, 5.0f, 1e-4f) << c.half;
        EXPECT_TRUE(aim.IsAnimating());
        // The second half ends the kick. The next case starts with no reset, so Animate itself has
        // to go back to the start.
        aim.Execute(c.half);
        EXPECT_NEAR(ring.GetTransform().LocalScale().x, 1.0f, 1e-4f);
        EXPECT_FALSE(aim.IsAnimating());
    }
}

TEST_F(CursorsTest, WithHardwareCursorsShowDoesNothingAndTheSystemCursorStays) {
    // Set before the controller is created, so it holds from its first moment.
    SettingsBoxLoader::Shared().hardwareCursors = true;
    CursorController& controller = AddController();
    Platform::Device::SetCursorVisible(true);
    controller.SetEnabled(true);
    controller.Show();
    // 30 frames are about 0.47 s, enough for a cursor that was wrongly shown to appear.
    Step(30);
    EXPECT_FALSE(controller.IsVisible());
    EXPECT_FALSE(controller.View()->Active());
    EXPECT_TRUE(Platform::Device::IsCursorVisible());
}

TEST_F(CursorsTest, TheSoftwareCursorHidesTheSystemCursorWhileItIsOnAndGivesItBack) {
    CursorController& controller = AddController();
    Platform::Device::SetCursorVisible(true);
    // Show alone does not bring the view up, but the request is kept: enabling the controller
    // later is enough, without a second Show.
    controller.Show();
    Step(2);
    EXPECT_FALSE(controller.View()->Active()) << "not enabled for the input kind yet";
    EXPECT_TRUE(Platform::Device::IsCursorVisible());
    controller.SetEnabled(true);
    Step(2);
    EXPECT_TRUE(controller.View()->Active());
    // The system cursor goes away once the software one is really on, so the player does not see
    // two.
    EXPECT_FALSE(Platform::Device::IsCursorVisible());
    controller.SetEnabled(false);
    Step(30); // the fade out, then off
    EXPECT_FALSE(controller.View()->Active());
    // Given back after the view is off, not left hidden with no cursor on the screen.
    EXPECT_TRUE(Platform::Device::IsCursorVisible());
}

} // namespace
} // namespace Vexmire
