/*
 * Tests the in-game HUD built from its designer template: the weapon bar with its page dots, the
 * magazine and spare ammunition, the hearts, then the view with its banners. The tests call the
 * parts directly or invoke their events, step frames of 1/64 s and check both the state and what
 * the widgets show. Several parts have two setters: the one named Set places a value at once and
 * raises or animates nothing, while the plain overload reacts to the change. Tests use the first
 * to set up a start state and the second to cause the behaviour under test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/core/scenarios/ObjectFactory.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "game/ui/hud/Banners.h"
#include "game/ui/hud/HeartBar.h"
#include "game/ui/hud/IngameView.h"
#include "game/ui/hud/MagazineBar.h"
#include "game/ui/hud/WeaponBar.h"
#include "platform/core/LogSink.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpriteWidget.h"
#include "tests/game/ui/base/UIFixture.h"

namespace Vexmire {
namespace {

// The HUD from its designer template, frames of 1/64 s.
class IngameViewTest : public UITest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        _view = ObjectFactory::Create<IngameView>("UI/IngameView/IngameView", &_root->GetTransform());
        ASSERT_NE(_view, nullptr);
        // These checks let the accessors below dereference the parts without testing them again. A
        // part that is missing ends the set-up and the test body does not run.
        ASSERT_NE(_view->weaponBar.Get(), nullptr);
        ASSERT_NE(_view->magazine.Get(), nullptr);
        ASSERT_NE(_view->supply.Get(), nullptr);
        ASSERT_NE(_view->heartBar.Get(), nullptr);
    }

    WeaponBarScroll& Bar() { return *_view->weaponBar.Get(); }
    MagazineBar& Magazine() { return *_view->magazine.Get(); }
    HeartBar& Hearts() { return *_view->heartBar.Get(); }

    // Counts the thrown-out bullets now in flight. The pool keeps its objects and switches them
    // off when they are free, so the active ones are those in use.
    int ActiveEffects() {
        int active = 0;
        for (const auto& effect : Magazine().Pool())
            active += effect.Get() != nullptr && effect.Get()->GetSceneObject().IsActiveSelf() ? 1 : 0;
        return active;
    }

    IngameView* _view = nullptr;
};

// --- weapon bar ------------------------------------------------------------------------------

// Two weapon items, interval 400, the first selected; the pointer is the test's.
class WeaponBarTest : public IngameViewTest {
protected:
    void SetUp() override {
        IngameViewTest::SetUp();
        Bar().interval = 400;
        Bar().magnetRange = 200.0f;
        // The bar asks for the pointer through this function, so a test moves the pointer just by
        // writing to _pointer.
        Bar().pointerSource = [this] { return WeaponBarScroll::Pointer{_pointer, 1.0f}; };
        Bar().BindData({{EquipSlotKind::Weapon1, "hud_pistol_01", {64, 32}}, {EquipSlotKind::Weapon2, "btn_empty_weapon", {108, 108}}});
        Bar().SetSelectedIndex(0);
        // The ids stay in the order select, tap, out, and TearDown removes them by that position.
        // The handlers capture this test, so they must be gone before it is.
        _ids = {Bar().EventSelectItem.Add([this](int aIndex) { _events.push_back("select " + std::to_string(aIndex)); }),
                Bar().EventTapItem.Add([this](int aIndex) { _events.push_back("tap " + std::to_string(aIndex)); }),
                Bar().EventOut.Add([this](UIButtonTrigger*) { _events.push_back("out"); })};
        Step(60);
    }
    void TearDown() override {
        Bar().EventSelectItem.Remove(_ids[0]);
        Bar().EventTapItem.Remove(_ids[1]);
        Bar().EventOut.Remove(_ids[2]);
        IngameViewTest::TearDown();
    }
    // Press item aIndex, move the pointer by aDx over aMoveFrames, hold still aHoldFrames, release, settle.
    void Gesture(int aIndex, float aDx, int aMoveFrames, int aHoldFrames) {
        // The frame after the press lets the bar see the pointer at its starting place. The moves
        // are even: -101 over 6 frames is about -16.8 a frame and ends exactly on -101. The still
        // frames at the end let the speed die down so that the release is no fling. The pointer is
        // left where it ends, so a caller that runs another gesture has to put it back first.
        Bar().ItemTouchDownHandler(aIndex);
        Step();
        for (int i = 1; i <= aMoveFrames; ++i) {
            _pointer.x = aDx * static_cast<float>(i) / static_cast<float>(aMoveFrames);
            Step();
        }
        Step(aHoldFrames);
        Bar().ItemTouchUpHandler(aIndex);
        Step(200);
    }

    Platform::Vec2 _pointer{0.0f, 0.0f};
    std::vector<std::string> _events;
    std::vector<uint64_t> _ids;
};

TEST_F(WeaponBarTest, AReleaseWithoutFlingSnapsByTheMagnetBias) {
    struct Case {
        const char* name;
        float dx;
        int selected;
        std::vector<std::string> events;
    };
    // With an interval of 400 and a magnet range of 200, the switch to the neighbour lies between
    // 99 and 101 pixels, well before the halfway point at 200. Slot 1 rests at a scroll of -400,
    // so a drag towards it has a negative dx.
    const Case cases[] = {
        {"a drag of 101 towards the neighbour selects it", -101.0f, 1, {"select 1"}},
        {"a drag of 99 keeps the slot", -99.0f, 0, {}},
        {"a drag away from the neighbour keeps the slot", 150.0f, 0, {}},
        {"no drag keeps the slot and is a tap on the selected item", 0.0f, 0, {"tap 0"}},
        {"50 pixels is a drag, never a tap", -50.0f, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from rest on slot 0. The events are cleared last, so nothing from
        // settling counts for the case.
        Bar().SetSelectedIndex(0);
        _pointer = {0.0f, 0.0f};
        Step(200);
        _events.clear();
        Gesture(0, c.dx, 6, 4);
        EXPECT_EQ(Bar().SelectedIndex(), c.selected);
        EXPECT_EQ(_events, c.events);
        EXPECT_NEAR(Bar().ScrollX(), -400.0f * static_cast<float>(c.selected), 0.5f) << "settled on the slot";
    }
}

TEST_F(WeaponBarTest, ATapOnAnotherItemSelectsItOnceThenRaisesOut) {
    // 10 pixels of movement still count as a tap, unlike the 50 in the test above. A tap on an
    // item that is not selected gives "select" and no "tap".
    Gesture(1, 10.0f, 2, 2);
    EXPECT_EQ(_events, (std::vector<std::string>{"select 1", "out"}));
    EXPECT_EQ(Bar().SelectedIndex(), 1);
    EXPECT_NEAR(Bar().ScrollX(), -400.0f, 0.5f);
}

TEST_F(WeaponBarTest, APressAndReleaseInOneFrameIsNeitherDragNorTap) {
    // No frame runs between the two calls, so the bar never gets to follow the press. The release
    // must then leave events, selection and scroll as they were.
    Bar().ItemTouchDownHandler(0);
    Bar().ItemTouchUpHandler(0);
    Step(100);
    EXPECT_TRUE(_events.empty());
    EXPECT_EQ(Bar().SelectedIndex(), 0);
    EXPECT_FLOAT_EQ(Bar().ScrollX(), 0.0f);
}

TEST_F(WeaponBarTest, AFlingPastTheLastItemIsPulledBackAndSnapped) {
    // A fast swipe released while moving: the fling carries the scroll past the right bound.
    Bar().ItemTouchDownHandler(0);
    Step();
    for (int i = 1; i <= 4; ++i) {
        // 120 pixels a frame are 7680 a second, and the release comes without a still frame, so
        // this speed goes into the fling.
        _pointer.x = -120.0f * static_cast<float>(i);
        Step();
    }
    Bar().ItemTouchUpHandler(0);
    float lowest = 0.0f;
    for (int i = 0; i < 300; ++i) {
        Step();
        // The overshoot exists only for some frames, because the bar ends back at -400. The lowest
        // scroll therefore has to be gathered frame by frame.
        lowest = std::min(lowest, Bar().ScrollX());
    }
    EXPECT_LT(lowest, -400.0f) << "the fling passed the last item";
    EXPECT_EQ(Bar().SelectedIndex(), 1);
    EXPECT_NEAR(Bar().ScrollX(), -400.0f, 0.5f);
    EXPECT_FLOAT_EQ(Bar().Velocity(), 0.0f);
}

// Game time stopped while the bar is dragged: the release has no time to divide by and flings nothing.
TEST_F(WeaponBarTest, AReleaseWithGameTimeStoppedDoesNotFling) {
    Platform::Time::SetTimeScale(0.0f);
    Bar().ItemTouchDownHandler(0);
    Step();
    _pointer.x = -60.0f;
    Step();
    Bar().ItemTouchUpHandler(0);
    Step();
    Platform::Time::SetTimeScale(1.0f);
    // Moving 60 pixels in zero time would give an infinite speed if divided, and one such value
    // would stay in the scroll for good. The 60 pixels are also too few to reach the neighbour, so
    // the bar returns to slot 0.
    EXPECT_TRUE(std::isfinite(Bar().Velocity()));
    EXPECT_FLOAT_EQ(Bar().Velocity(), 0.0f);
    Step(200);
    EXPECT_TRUE(std::isfinite(Bar().ScrollX()));
    EXPECT_NEAR(Bar().ScrollX(), 0.0f, 0.5f);
}

TEST_F(WeaponBarTest, SelectedIndexAlwaysRaisesAndTheSilentSetterNever) {
    // Selecting the index that is already selected still raises "select" and "out", so listeners
    // must accept repeats. The silent setter adds no event but moves the index and the target
    // scroll, here to -1 * 400.
    Bar().SelectedIndex(0);
    Bar().SelectedIndex(0);
    Bar().SetSelectedIndex(1);
    EXPECT_EQ(_events, (std::vector<std::string>{"select 0", "out", "select 0", "out"}));
    EXPECT_EQ(Bar().SelectedIndex(), 1);
    EXPECT_FLOAT_EQ(Bar().TargetScrollX(), -400.0f);
}

TEST_F(WeaponBarTest, BindingTheSameDataTwiceKeepsTheScrollAndLaysTheItemsOut) {
    Bar().SetSelectedIndex(1);
    Step(200);
    const float scroll = Bar().ScrollX();
    int counts = 0;
    const auto id = Bar().EventChangeCount.Add([&](int aCount) { counts += aCount; });
    const std::vector<WeaponBarScroll::ItemData> data = {{EquipSlotKind::Weapon1, "hud_pistol_01", {64.5f, 32.5f}},
                                                         {EquipSlotKind::Weapon2, "btn_empty_weapon", {108, 108}}};
    Bar().BindData(data);
    Bar().BindData(data);
    Bar().EventChangeCount.Remove(id);
    // Each bind reports its count of 2, even when the data is the same, so two binds add up to 4.
    EXPECT_EQ(counts, 4);
    Step();
    EXPECT_FLOAT_EQ(Bar().ScrollX(), scroll);
    ASSERT_EQ(Bar().Count(), 2);
    // An item lies at the scroll plus its index times the interval. With the scroll at -400 item 1
    // is at 0, the centre.
    EXPECT_FLOAT_EQ(Bar().Items()[1].Get()->GetTransform().LocalPosition().x, scroll + 400.0f);
    // The icon's size is rounded half to even.
    const Platform::SpriteWidget* icon = Bar().Items()[0].Get()->sprIcon.Get();
    // 64.5 becomes 64 and 32.5 becomes 32. Rounding halves up would give 65 and 33.
    EXPECT_EQ(icon->width, 64);
    EXPECT_EQ(icon->height, 32);
    EXPECT_EQ(icon->spriteName, "hud_pistol_01");
}

TEST_F(IngameViewTest, PageDotsWidenTheSelectedOneAndSelectingItAgainStartsNothing) {
    WeaponPagination& pages = *_view->pagination.Get();
    pages.SetCount(3);
    pages.Select(1);
    // 40 frames are 0.625 s, by which time the widening has ended, as the check of isAnimate
    // shows.
    Step(40);
    ASSERT_EQ(pages.Pages().size(), 3u);
    EXPECT_FALSE(pages.Pages()[1].isAnimate);
    EXPECT_GT(pages.Pages()[1].sprite.Get()->width, pages.minWidth);
    EXPECT_EQ(pages.Pages()[0].sprite.Get()->width, pages.minWidth);
    pages.Select(1);
    for (const auto& page : pages.Pages())
        EXPECT_FALSE(page.isAnimate);
    // The row stays centred.
    const float left = pages.Pages()[0].sprite.Get()->GetTransform().LocalPosition().x;
    const float right = pages.Pages()[2].sprite.Get()->GetTransform().LocalPosition().x;
    EXPECT_FLOAT_EQ(left, -right);
}

// --- magazine --------------------------------------------------------------------------------

TEST_F(IngameViewTest, OnlyASpentBulletIsThrownOutFromItsPlace) {
    Magazine().SetKind(ConsumableKind::PistolAmmo, 12);
    // Placing the value leaves seven bullets spent without throwing them out. Only a drop through
    // Value counts as firing.
    Magazine().SetValue(5);
    ASSERT_EQ(Magazine().Bar().size(), 12u);
    EXPECT_EQ(Magazine().ShownLoaded(), 5);
    EXPECT_EQ(ActiveEffects(), 0);
    Magazine().Value(4);
    EXPECT_EQ(ActiveEffects(), 1);
    EXPECT_EQ(Magazine().ShownLoaded(), 4);
    for (const auto& effect : Magazine().Pool()) {
        if (effect.Get()->GetSceneObject().IsActiveSelf()) {
            // With 5 loaded, bullets 0 to 4 are full, so going down to 4 spends the one at index 4
            // and the effect starts there.
            EXPECT_EQ(effect.Get()->GetTransform().LocalPosition(), Magazine().Bar()[4].Get()->GetTransform().LocalPosition());
        }
    }
    Magazine().Value(5); // a refill
    Magazine().Value(5); // the same value again
    // Neither the refill nor the repeat throws a bullet, and they do not stop the one already in
    // flight.
    EXPECT_EQ(ActiveEffects(), 1);
    EXPECT_EQ(Magazine().ShownLoaded(), 5);
    Step(200);
    EXPECT_EQ(ActiveEffects(), 0) << "the thrown-out bullet ends and is free again";
}

TEST_F(IngameViewTest, AReloadFillsOneMagazineASecond) {
    Magazine().SetKind(ConsumableKind::PistolAmmo, 30);
    struct Case {
        int from;
        int frames; // 1/64 s each
    };
    // The speed depends on the magazine's size: 30 bullets a second here. From 0 that takes 64
    // frames, and from 15 the remaining 15 bullets take half a second, 32 frames.
    for (const Case c : {Case{0, 64}, Case{15, 32}}) {
        SCOPED_TRACE(c.from);
        // Starts from a full magazine, so the check after the call proves that the reload itself
        // takes the display back to its first value.
        Magazine().SetValue(30);
        Magazine().ReloadAnimation(c.from, 30);
        EXPECT_EQ(Magazine().ShownLoaded(), c.from);
        const int frames = FramesUntil([this] { return !Magazine().IsReloading(); });
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(Magazine().ShownLoaded(), 30);
    }
}

TEST_F(IngameViewTest, ARefillToNoBulletsPlaysNothingAndShowsThemSpent) {
    Magazine().SetKind(ConsumableKind::PistolAmmo, 6);
    Magazine().SetValue(3);
    Magazine().ReloadAnimation(3, 0);
    EXPECT_FALSE(Magazine().IsReloading());
    EXPECT_EQ(Magazine().ShownLoaded(), 0);
    // A refill that had started after all would change the bullets within these frames.
    Step(10);
    EXPECT_EQ(Magazine().ShownLoaded(), 0);
}

TEST_F(IngameViewTest, AKindWithoutABulletLookWarnsAndShowsNoBullets) {
    Platform::ScopedLogCapture log;
    Magazine().SetKind(ConsumableKind::Money, 8);
    EXPECT_EQ(log.Count("No bullet look for the ammunition `Money`"), 1);
    EXPECT_TRUE(Magazine().Bar().empty());
    // The value is kept even with no bullets to draw. The drop from 3 to 1 has no place to throw a
    // bullet from, and the reload leaves the value at 1.
    Magazine().Value(3);
    Magazine().Value(1);
    Magazine().ReloadAnimation(1, 8);
    Step(80);
    EXPECT_EQ(ActiveEffects(), 0);
    EXPECT_EQ(Magazine().Value(), 1);
}

TEST_F(IngameViewTest, SpareAmmunitionCountsAndSnapsOnceWithinHalfARound) {
    SupplyValue& supply = *_view->supply.Get();
    supply.SetValue(0);
    supply.Value(60);
    float before = 0.0f;
    int snaps = 0;
    // The limit of 400 frames ends the loop if the counter never arrives. `before` keeps the
    // number shown one frame earlier, for the check of the last jump.
    for (int i = 0; i < 400 && supply.IsCounting(); ++i) {
        before = supply.DisplayValue();
        Step();
        // Counting must stop in the same frame that shows exactly 60. One more frame of counting
        // would make this 2.
        if (supply.DisplayValue() == 60.0f)
            ++snaps;
    }
    EXPECT_FALSE(supply.IsCounting());
    EXPECT_EQ(snaps, 1);
    // The display jumps to the target only once it is within half a round, so the frame before
    // must still have been further away than that.
    EXPECT_GT(60.0f - before, 0.5f) << "it was still counting the frame before";
    EXPECT_EQ(supply.Value(), 60);
    EXPECT_EQ(supply.lblSupply.Get()->GetText(), "60");
}

// --- hearts ----------------------------------------------------------------------------------

TEST_F(IngameViewTest, ATotalOfTwoAndAHalfBuildsThreeHearts) {
    Hearts().Total(2.5f);
    Hearts().SetValue(2.5f);
    ASSERT_EQ(Hearts().Hearts().size(), 3u);
    // Heart i shows what is left of the value after i hearts, between 0 and 1: 2.5 gives 1, 1 and
    // 0.5. The half needs a heart of its own, so a total of 2.5 builds three.
    const float fills[] = {1.0f, 1.0f, 0.5f};
    for (size_t i = 0; i < 3; ++i) {
        const Heart* heart = Hearts().Hearts()[i].Get();
        EXPECT_FLOAT_EQ(heart->HeartValue(), fills[i]);
        EXPECT_FLOAT_EQ(heart->sprHeart.Get()->fillAmount, fills[i]);
        EXPECT_FALSE(heart->IsWhiteShown());
        EXPECT_FLOAT_EQ(heart->GetTransform().LocalPosition().x, static_cast<float>(static_cast<int>(i) * Hearts().interval));
    }
}

TEST_F(IngameViewTest, TheLeadingFillMovesAtOnceAndTheOtherFollowsAfterTheDelay) {
    struct Case {
        const char* name;
        float from, to;
        bool heal;
    };
    // The roles swap with the direction. On damage the heart fill leads and the white one trails,
    // showing what was lost; on healing the white fill leads and the heart fill catches up.
    for (const Case c : {Case{"damage", 3.0f, 2.0f, false}, Case{"heal", 2.0f, 3.0f, true}}) {
        SCOPED_TRACE(c.name);
        Hearts().Total(3.0f);
        Hearts().SetValue(c.from);
        Hearts().Value(c.to);
        Step();
        const float leading = c.heal ? Hearts().WhiteValue() : Hearts().HeartValue();
        EXPECT_NE(leading, c.from) << "moves in the first frame";
        Step(30); // 31/64 s: inside the delay
        EXPECT_FLOAT_EQ(c.heal ? Hearts().HeartValue() : Hearts().WhiteValue(), c.from) << "waits 0.5 s";
        // Both cases run between 2 and 3, which is the range of the third heart, so that is where
        // the two fills differ.
        EXPECT_TRUE(Hearts().Hearts()[2].Get()->IsWhiteShown()) << "the white sprite while the fills differ";
        // Brings the total to 35 frames, 0.547 s, just past the delay of 0.5 s.
        Step(4);
        EXPECT_NE(c.heal ? Hearts().HeartValue() : Hearts().WhiteValue(), c.from) << "follows after 0.5 s";
        FramesUntil([this] { return !Hearts().IsAnimating(); }, 400);
        EXPECT_FLOAT_EQ(Hearts().HeartValue(), c.to);
        EXPECT_FLOAT_EQ(Hearts().WhiteValue(), c.to);
        for (const auto& heart : Hearts().Hearts())
            EXPECT_FALSE(heart.Get()->IsWhiteShown());
    }
}

TEST_F(IngameViewTest, TheValueTheWhiteFillShowsStartsNothing) {
    Hearts().Total(3.0f);
    Hearts().SetValue(2.0f);
    // The white fill already stands at 2 after SetValue, so there is no difference to animate.
    Hearts().Value(2.0f);
    EXPECT_FALSE(Hearts().IsAnimating());
}

// --- the view ----------------------------------------------------------------------------------

TEST_F(IngameViewTest, ClickingPauseWhileAWeaponItemIsHeldLeavesBothCountersAtZero) {
    Bar().BindData({{EquipSlotKind::Weapon1, "hud_pistol_01", {64, 32}}});
    _view->Show();
    // 3 frames would be 0.047 s and too early; 4 are 0.0625 s.
    Step(4); // the handlers come 0.05 s after the show
    ASSERT_TRUE(_view->HasHandlers());
    int pauses = 0;
    const auto id = _view->EventPause.Add([&] { ++pauses; });
    UIButtonTrigger* item = Bar().Items()[0].Get()->buttonTrigger.Get();
    item->EventOver.Invoke(item);
    item->EventDown.Invoke(item);
    EXPECT_TRUE(_view->IsAnyDown());
    EXPECT_TRUE(_view->IsAnyOver());
    // The weapon item is still held and hovered here. The click has to clear both counters itself,
    // or they would stay up if the item's release never came.
    _view->btnPause.Get()->EventClick.Invoke(_view->btnPause.Get());
    _view->EventPause.Remove(id);
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(_view->DownCount(), 0);
    EXPECT_EQ(_view->OverCount(), 0);
    // Unmatched releases never take them below 0.
    item->EventUp.Invoke(item);
    item->EventOut.Invoke(item);
    EXPECT_EQ(_view->DownCount(), 0);
    EXPECT_EQ(_view->OverCount(), 0);
}

TEST_F(IngameViewTest, TheViewSlidesInAndAHideBeforeTheShowWaitsForIt) {
    _view->Show();
    EXPECT_TRUE(_view->Active());
    EXPECT_FLOAT_EQ(_view->Alpha(), 0.0f);
    _view->Hide();
    // 20 frames are 0.31 s, inside the 0.55 s of the show. The hide is remembered and starts once
    // the show has ended.
    Step(20);
    EXPECT_TRUE(_view->GetSceneObject().IsActiveSelf()) << "still showing";
    Step(100); // 0.05 s + 0.5 s in, then 0.5 s out
    EXPECT_FALSE(_view->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(_view->HasHandlers());
    // A plain show: in place and visible after 0.55 s.
    _view->Show();
    Step(40);
    EXPECT_TRUE(_view->IsVisible());
    EXPECT_FLOAT_EQ(_view->Alpha(), 1.0f);
    const float h = static_cast<float>(_view->GetWidget()->height);
    // Puts the upper edge of `top` on the upper edge of the view. For a view 720 high and a `top`
    // 100 high, y is 360 - 50 = 310.
    EXPECT_FLOAT_EQ(_view->top.Get()->GetTransform().LocalPosition().y, h / 2.0f - static_cast<float>(_view->top.Get()->height) / 2.0f);
}

// A hide of a view that is not showing waits for nothing: the next show stays shown.
TEST_F(IngameViewTest, AHideOfAHiddenViewDoesNotHideTheNextShow) {
    _view->Hide();
    EXPECT_FALSE(_view->GetSceneObject().IsActiveSelf());
    _view->Show();
    // 200 frames are over 3 s, long enough for a remembered hide to have run after the show and be
    // noticed.
    Step(200);
    EXPECT_TRUE(_view->IsVisible());
    EXPECT_TRUE(_view->HasHandlers());
    EXPECT_FLOAT_EQ(_view->Alpha(), 1.0f);
}

TEST_F(IngameViewTest, BannersPlayTheirTextsAndSwitchOffAfterTheirDuration) {
    StageView& stage = *_view->stage.Get();
    stage.SetStage(3).SetCaption("FLOOR").Show();
    EXPECT_EQ(stage.lblNumber.Get()->GetText(), "3");
    EXPECT_EQ(stage.lblCaption.Get()->GetText(), "FLOOR");
    EXPECT_TRUE(stage.GetSceneObject().IsActiveSelf());
    SecretView& secret = *_view->secret.Get();
    secret.SetCaption("found").Show();
    Step(50); // past a quarter of the stage banner: the caption has arrived
    EXPECT_GT(stage.lblCaption.Get()->Alpha(), 0.5f);
    EXPECT_EQ(stage.lblCaption.Get()->GetTransform().LocalPosition(), stage.toCaptionPosition);
    // Both banners are checked, so the wait takes the longer duration. The cast may drop part of a
    // frame, which the 50 frames already run more than make up for.
    Step(static_cast<int>(std::max(stage.duration, secret.duration) * 64.0f));
    EXPECT_FALSE(stage.GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(secret.GetSceneObject().IsActiveSelf());
}

TEST_F(IngameViewTest, ABareTemplateWarnsForEachMissingPartAndItsOperationsDoNothing) {
    Platform::ScopedLogCapture log;
    Platform::SceneObject& bare = MakeObject("Bare");
    // The object is inactive while the view is added and is switched on afterwards, with the log
    // capture already in place to count the warnings.
    bare.SetActive(false);
    IngameView& view = bare.AddComponent<IngameView>();
    bare.SetActive(true);
    EXPECT_EQ(log.Count("The HUD template has no `magazine`"), 1);
    EXPECT_EQ(log.Count("The HUD template has no `weaponBar`"), 1);
    // The chain also proves that each setter still returns the view when its part is missing. The
    // waits of 1.25 s take the show and then the hide past their ends, so the code that runs at
    // those ends has to cope with missing parts too.
    view.SetMagazineKind(ConsumableKind::PistolAmmo, 6).SetMagazine(3, 10, true).ShowMagazine(false).Show();
    Step(80);
    view.Hide();
    Step(80);
    EXPECT_FALSE(view.IsAnyDown());
}

} // namespace
} // namespace Vexmire
