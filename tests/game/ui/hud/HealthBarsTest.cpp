/*
 * Tests health bars at two levels. A bar built by hand shows what one bar does with its values:
 * the new fill jumps to a value at once, while the old fill follows it over 0.25 s. The layer from
 * the template shows how the controller hands bars out, takes them back and resets them, and which
 * clock each animation runs on. Both fixtures move time only through Step, in frames of 1/64 s, so
 * each expected time converts to a frame count.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/tweening/KelTween.h"
#include "game/ui/hud/HealthBar.h"
#include "game/ui/hud/HealthBarController.h"
#include "game/ui/hud/HealthBarsView.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/SpriteWidget.h"
#include "tests/game/ui/base/UIFixture.h"

namespace Vexmire {
namespace {

// A bar made by hand: two fills and a Show animation of its scale.
class HealthBarTest : public UITest::UIFixture {
protected:
    // The fills are kept in the fixture and overwritten by the next call, so after a second
    // MakeBar they belong to the newer bar.
    HealthBar& MakeBar(bool aDontShowIfFull) {
        Platform::SceneObject& object = MakeObject("Bar");
        object.AddComponent<Platform::Widget>();
        _oldFill = &MakeObject("Old", &object).AddComponent<Platform::SpriteWidget>();
        _newFill = &MakeObject("New", &object).AddComponent<Platform::SpriteWidget>();
        HealthBar& bar = object.AddComponent<HealthBar>();
        bar.oldFill = _oldFill;
        bar.newFill = _newFill;
        bar.dontShowIfFull = aDontShowIfFull;
        UIElement::AnimationItem show;
        show.target = object.GetComponent<Platform::Widget>();
        show.kind = UIElement::AnimationKind::Show;
        show.style = UIElement::AnimationStyle::Scale;
        show.from = {0.5f, 0.5f, 1.0f};
        show.to = {1.0f, 1.0f, 1.0f};
        show.duration = 0.25f;
        bar.animations.push_back(show);
        // A bar that hides when full starts at full value, so it has to start inactive for the
        // first damage to have something to show.
        if (aDontShowIfFull)
            bar.SetActive(false);
        return bar;
    }

    Platform::SpriteWidget* _oldFill = nullptr;
    Platform::SpriteWidget* _newFill = nullptr;
};

TEST_F(HealthBarTest, AFullBarThatHidesWhenFullShowsOnTheFirstDamage) {
    HealthBar& bar = MakeBar(true);
    Step(10);
    EXPECT_FALSE(bar.Active());
    bar.SetValue(1.0f); // no change: still hidden
    EXPECT_FALSE(bar.Active());
    bar.SetValue(0.9f);
    EXPECT_TRUE(bar.Active());
    EXPECT_NE(bar.animations[0]._tween, nullptr) << "the Show animation plays";
    // The scale is already at the animation's start, 0.5, in the same call that showed the bar, so
    // the bar is not seen at full size for a frame.
    EXPECT_FLOAT_EQ(bar.GetTransform().LocalScale().x, 0.5f);
}

TEST_F(HealthBarTest, ValuesAreClampedAndTheSameValueRestartsNothing) {
    struct Case {
        float first, second;
        float shown;
        bool animating; // after the second value, with no frame between
    };
    // A new bar stands at 1, so 1.3 clamps to the value it already has and starts no follow. -0.2
    // clamps to 0, which differs from 1, so the old fill is still on its way after the second,
    // equal value.
    const Case cases[] = {
        {1.3f, 1.3f, 1.0f, false}, // 1.3 is 1: no change at all
        {-0.2f, -0.2f, 0.0f, true},
        {0.5f, 0.5f, 0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        HealthBar& bar = MakeBar(false);
        bar.SetValue(c.first);
        bar.SetValue(c.second);
        EXPECT_FLOAT_EQ(bar.Value(), c.shown);
        EXPECT_FLOAT_EQ(_newFill->fillAmount, c.shown);
        EXPECT_EQ(bar.IsAnimating(), c.animating);
        Platform::Destroy(&bar.GetSceneObject());
    }
}

TEST_F(HealthBarTest, TheOldFillFollowsAndASecondHitRestartsItsTimeFromTheFirstStart) {
    HealthBar& bar = MakeBar(false);
    bar.SetValue(0.8f);
    EXPECT_FLOAT_EQ(_newFill->fillAmount, 0.8f);
    EXPECT_FLOAT_EQ(_oldFill->fillAmount, 1.0f);
    Step(6); // about 0.1 s
    // 6 frames are 0.094 s of the 0.25 s, so the old fill must lie strictly between its start 1
    // and its target 0.8.
    const float midway = bar.VisualValue();
    EXPECT_LT(midway, 1.0f);
    EXPECT_GT(midway, 0.8f);
    bar.SetValue(0.6f);
    EXPECT_FLOAT_EQ(bar.PreviousValue(), 1.0f) << "the running follow keeps its start";
    Step(1);
    // Time restarted: one frame of 0.25 s from 1 towards 0.6.
    EXPECT_NEAR(bar.VisualValue(), 1.0f - 0.4f * (1.0f / 64.0f) / 0.25f, 1e-4f);
    // With the frame before, 17 frames have run since the second hit, about 0.266 s, so the
    // restarted follow has ended.
    Step(16); // 0.25 s
    EXPECT_FALSE(bar.IsAnimating());
    EXPECT_FLOAT_EQ(bar.VisualValue(), 0.6f);
    EXPECT_FLOAT_EQ(_oldFill->fillAmount, 0.6f);
    // The same value again starts nothing.
    bar.SetValue(0.6f);
    EXPECT_FALSE(bar.IsAnimating());
}

// The health-bar layer from the designer's template.
class HealthBarsViewTest : public UITest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        _controller.AddedToEngine();
        ASSERT_NE(_controller.View(), nullptr);
    }
    // The controller leaves the engine first, while the scene that holds its view still exists.
    void TearDown() override {
        _controller.RemovedFromEngine();
        UIFixture::TearDown();
    }
    HealthBarController _controller;
};

TEST_F(HealthBarsViewTest, TheOldFillStopsAtTimeScaleZeroWhileTheLayerStillFades) {
    HealthBarsView& view = *_controller.View();
    EXPECT_FALSE(view.Active());
    HealthBar* bar = _controller.RequestBar(HealthBarKind::Boss);
    ASSERT_NE(bar, nullptr);
    // The two animations use different clocks: the old fill follows in game time and stands still
    // at scale 0, while the layer fades in unscaled time. 20 frames are 0.31 s, enough for the
    // 0.25 s fade.
    Platform::Time::SetTimeScale(0.0f);
    _controller.Show();
    EXPECT_TRUE(view.Active());
    bar->SetValue(0.5f);
    Step(20);
    EXPECT_FLOAT_EQ(bar->VisualValue(), 1.0f);
    EXPECT_TRUE(bar->IsAnimating());
    EXPECT_FLOAT_EQ(view.Alpha(), 1.0f) << "0.25 s of unscaled fade have passed";
    _controller.Hide();
    Step(20);
    EXPECT_FALSE(view.Active());
    // The time scale is static state shared by everything that runs, so it goes back to 1 here.
    Platform::Time::SetTimeScale(1.0f);
}

TEST_F(HealthBarsViewTest, ARequestTakesTheFirstFreeBarAndResetsItToFull) {
    HealthBar* first = _controller.RequestBar(HealthBarKind::Boss);
    HealthBar* second = _controller.RequestBar(HealthBarKind::Boss);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_FALSE(first->Active()) << "the boss bar hides while full";
    first->SetValue(0.3f);
    EXPECT_TRUE(first->Active());
    // Release only makes the bar free to take. Its value is reset by the next request, not here,
    // so a bar that is still on screen does not jump to full.
    first->Release();
    EXPECT_FLOAT_EQ(first->Value(), 0.3f) << "a released bar keeps its last look";
    HealthBar* again = _controller.RequestBar(HealthBarKind::Boss);
    EXPECT_EQ(again, first);
    EXPECT_FLOAT_EQ(again->Value(), 1.0f);
    EXPECT_FLOAT_EQ(again->VisualValue(), 1.0f);
    EXPECT_FALSE(again->IsAnimating());
    EXPECT_FALSE(again->IsAvail());
    EXPECT_FALSE(again->Active());
    // The third request took back the released bar, so the layer holds two bars and not three.
    EXPECT_EQ(_controller.View()->Bars().size(), 2u);
}

TEST_F(HealthBarsViewTest, ABarTakenWhileItsReleaseHideRunsStaysUpForItsNewOwner) {
    HealthBar* bar = _controller.RequestBar(HealthBarKind::Boss);
    ASSERT_NE(bar, nullptr);
    bar->SetValue(0.4f);
    Step(30);
    bar->Release();
    // The bar is free and still hiding when the next request takes it. If that hide ran on to its
    // end, it would switch the bar off under the new owner.
    bar->Hide();
    Step(2);
    ASSERT_EQ(_controller.RequestBar(HealthBarKind::Boss), bar);
    // The request has reset the bar to full, so 0.7 counts as damage and shows it again.
    bar->SetValue(0.7f);
    Step(30);
    EXPECT_TRUE(bar->Active());
}

TEST_F(HealthBarsViewTest, AKindWithoutATemplateGivesNoBar) {
    // Without a prefab for the kind there is nothing to build a bar from, so callers of RequestBar
    // must be ready for null.
    _controller.View()->prefabs.clear();
    EXPECT_EQ(_controller.RequestBar(HealthBarKind::Boss), nullptr);
}

} // namespace
} // namespace Vexmire
