/*
 * Tests the widgets that settings menus are built from: lists, toggles, tooltips, tab bars,
 * sliding sections and the element records that wrap them. Most widgets are built by hand from
 * bare objects, and one test loads the real templates to check their wiring. A common rule runs
 * through them: a click only reports through an event, and the owner then sets the new value. Time
 * is driven by Step, at 64 frames a second, so frame counts in the tests stand for exact
 * durations.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/core/scenarios/ObjectFactory.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "game/ui/menus/kit/ListView.h"
#include "game/ui/menus/kit/SettingsElements.h"
#include "game/ui/menus/kit/SettingsSections.h"
#include "game/ui/menus/kit/TabBarView.h"
#include "game/ui/menus/kit/ToggleView.h"
#include "game/ui/menus/kit/TooltipView.h"
#include "platform/core/LogSink.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpriteWidget.h"
#include "tests/game/ui/base/UIFixture.h"

namespace Vexmire {
namespace {

using Platform::SceneObject;
using Platform::Vec3;

// Every kit widget animates on unscaled time, so the tests run with the game frozen.
class SettingsKitTest : public UITest::UIFixture {
protected:
    // The base goes first, then time is stopped. With the scale at 0, an animation on scaled time
    // would never advance, so each test that waits for one to finish also proves it runs unscaled.
    void SetUp() override {
        UITest::UIFixture::SetUp();
        Platform::Time::SetTimeScale(0.0f);
    }

    UIButtonTrigger& MakeButton(const std::string& aName, SceneObject& aParent) {
        SceneObject& object = MakeObject(aName, &aParent);
        object.AddComponent<Platform::SpriteWidget>();
        return object.AddComponent<UIButtonTrigger>();
    }
    Platform::Label& MakeLabel(const std::string& aName, SceneObject& aParent) {
        return MakeObject(aName, &aParent).AddComponent<Platform::Label>();
    }

    // A list with arrows, a caption and a dot template, woken once its fields are set.
    ListView& MakeList(bool aPagination) {
        SceneObject& object = MakeObject("List");
        // The object is inactive while it is put together, so the list wakes with its arrows,
        // label and template in place instead of finding them null.
        object.SetActive(false);
        object.AddComponent<Platform::Widget>();
        ListView& list = object.AddComponent<ListView>();
        list.btnLeft = &MakeButton("Left", object);
        list.btnRight = &MakeButton("Right", object);
        list.lblValue = &MakeLabel("Value", object);
        SceneObject& dot = MakeObject("Dot", &object);
        dot.AddComponent<Platform::SpriteWidget>();
        // The template stays hidden; the list makes its visible dots from it.
        dot.SetActive(false);
        list.dotTemplate = &dot;
        list.enablePagination = aPagination;
        list.interval = 20;
        list.position = Vec3(10.0f, -30.0f, 0.0f);
        object.SetActive(true);
        return list;
    }

    // Only the captions matter to these tests, so the other three fields of an item are zero.
    static std::vector<ListViewItem> Values(std::initializer_list<const char*> aCaptions) {
        std::vector<ListViewItem> values;
        for (const char* caption : aCaptions)
            values.push_back({caption, 0, 0, 0});
        return values;
    }
};

// Select refuses what it cannot find and keeps the last good choice. A caption is first turned
// into an index, and a miss gives -1, which is why the warning shows both. With two values, index
// 2 is already one past the end.
TEST_F(SettingsKitTest, AnUnknownCaptionWarnsWithIndexMinusOneAndKeepsTheLabel) {
    ListView& list = MakeList(false);
    list.SetValues(Values({"Low", "High"}));
    list.Select("High");
    Platform::ScopedLogCapture log;
    list.Select("Ultra");
    EXPECT_TRUE(log.Contains("Index of bounds (-1 : Ultra)"));
    EXPECT_TRUE(log.Contains("ListView"));
    EXPECT_EQ(list.lblValue->GetText(), "High");
    EXPECT_EQ(list.SelectedIndex(), 1);
    list.Select(2);
    EXPECT_TRUE(log.Contains("Index of bounds (2)"));
    EXPECT_EQ(list.SelectedIndex(), 1);
}

// The row is centred on position.x: dot i stands at 10 + (i - 1.5) × 20 for four dots, which gives
// -20, 0, 20 and 40. The y is that of the position for all of them.
TEST_F(SettingsKitTest, DotsAreCentredOnThePositionAndAnEmptyListHasNone) {
    ListView& list = MakeList(true);
    list.SetValues(Values({"A", "B", "C", "D"}));
    ASSERT_EQ(list.Dots().size(), 4u);
    const float expected[] = {10.0f - 1.5f * 20.0f, 10.0f - 0.5f * 20.0f, 10.0f + 0.5f * 20.0f, 10.0f + 1.5f * 20.0f};
    for (size_t i = 0; i < 4; ++i) {
        const Vec3 p = list.Dots()[i]->GetTransform().LocalPosition();
        EXPECT_FLOAT_EQ(p.x, expected[i]);
        EXPECT_FLOAT_EQ(p.y, -30.0f);
    }
    list.Select(2);
    EXPECT_EQ(list.Dots()[2]->color, list.selectColor);
    EXPECT_EQ(list.Dots()[0]->color, list.unselectColor);
    list.SetValues({});
    EXPECT_TRUE(list.Dots().empty());
    // Destroyed objects leave the tree at the end of a frame, so the children are counted after
    // one step.
    Step();
    int dots = 0;
    // The template bears the same name and is still a child, but it is inactive and so not
    // counted.
    for (const auto& child : list.GetSceneObject().Children())
        dots += child->GetName() == "Dot" && child->IsActiveSelf() ? 1 : 0;
    EXPECT_EQ(dots, 0) << "the old dots are destroyed";
}

// The list stays at 1 after both clicks. Had the left arrow selected 0 itself, the right one would
// have raised 1 and not 2.
TEST_F(SettingsKitTest, ArrowsOnlyRaiseTheNeighbourIndexAndTheCaptionPopsUnscaled) {
    ListView& list = MakeList(false);
    list.SetValues(Values({"A", "B", "C"}));
    list.Select(1);
    std::vector<int> raised;
    list.EventChange.Add([&raised](ListView*, int aIndex) { raised.push_back(aIndex); });
    list.btnLeft->OnClick();
    list.btnRight->OnClick();
    EXPECT_EQ(raised, (std::vector<int>{0, 2}));
    EXPECT_EQ(list.SelectedIndex(), 1);
    // The caption jumps to 1.5 at the click and then shrinks back to 1, even though no new value
    // was selected.
    EXPECT_FLOAT_EQ(list.lblValue->GetTransform().LocalScale().x, 1.5f);
    // 17 frames are about 0.266 s, one frame more than the 16 that make 0.25 s, so the last update
    // has surely run.
    Step(17); // just over 0.25 s
    EXPECT_FLOAT_EQ(list.lblValue->GetTransform().LocalScale().x, 1.0f);
}

// SetSelectedIndex takes any number, unlike Select, which refuses a bad one. The list then has to
// draw a state with no matching value: an empty caption and no dot highlighted.
TEST_F(SettingsKitTest, ASelectedIndexOutsideTheValuesShowsAnEmptyCaption) {
    ListView& list = MakeList(true);
    list.UpdateVisual(false); // no values at all
    EXPECT_EQ(list.lblValue->GetText(), "");
    list.SetValues(Values({"A", "B"}));
    list.Select(1);
    for (int index : {-1, 2, 50}) {
        list.SetSelectedIndex(index);
        EXPECT_EQ(list.lblValue->GetText(), "") << index;
        for (const auto& dot : list.Dots())
            EXPECT_EQ(dot->color, list.unselectColor);
    }
    // Reading past the end gives an empty item rather than failing.
    EXPECT_EQ(list.GetValue(5).caption, "");
}

// The toggle shows a value but does not own the decision to change it. A click raises EventChange,
// and Value stays the same until somebody calls SetValue.
TEST_F(SettingsKitTest, AToggleNeverFlipsItselfAndDrawsItsStateUnscaled) {
    SceneObject& object = MakeObject("Toggle");
    object.SetActive(false);
    object.AddComponent<Platform::SpriteWidget>();
    UIButtonTrigger& trigger = object.AddComponent<UIButtonTrigger>();
    ToggleView& toggle = object.AddComponent<ToggleView>();
    toggle.sprBackground = object.GetComponent<Platform::SpriteWidget>();
    SceneObject& knob = MakeObject("Knob", &object);
    toggle.sprToggle = &knob.AddComponent<Platform::SpriteWidget>();
    // Only the On state is described: knob at x 24 and a green track. Off is left out on purpose,
    // to test what a missing state falls back to.
    toggle.states = {{ToggleView::State::On, 24.0f, {0.0f, 1.0f, 0.0f, 1.0f}}};
    object.SetActive(true);

    // The false draws the state at once, so the knob can be checked at 24 further down without a
    // step in between.
    toggle.SetValue(true, false);
    trigger.OnClick(); // nobody listens
    EXPECT_TRUE(toggle.Value());
    int heard = 0;
    toggle.EventChange.Add([&heard](ToggleView*) { ++heard; });
    trigger.OnClick();
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(toggle.Value());
    EXPECT_FLOAT_EQ(knob.GetTransform().LocalPosition().x, 24.0f);

    // Off has no state item: the knob slides to 0 and the track to transparent black.
    toggle.SetValue(false);
    Step(17);
    EXPECT_FLOAT_EQ(knob.GetTransform().LocalPosition().x, 0.0f);
    EXPECT_EQ(toggle.sprBackground->color, Platform::Color::Clear());
}

// A tooltip's life has two parts. It waits five seconds, then hides through its fade, and it
// counts as visible until the fade has ended and its object is switched off.
TEST_F(SettingsKitTest, ATooltipHidesItselfAfterFiveUnscaledSecondsAndStaysVisibleWhileFading) {
    SceneObject& object = MakeObject("Tooltip");
    object.AddComponent<Platform::Widget>();
    TooltipView& tooltip = object.AddComponent<TooltipView>();
    Platform::Label& text = MakeLabel("Text", object);
    tooltip.lblDescription = &text;
    UIElement::AnimationItem fade;
    fade.target = &text;
    fade.kind = UIElement::AnimationKind::Hide;
    fade.style = UIElement::AnimationStyle::Alpha;
    // For an alpha animation the x component carries the alpha, here from 1 down to 0.
    fade.from = Vec3(1.0f, 0.0f, 0.0f);
    fade.to = Vec3();
    fade.duration = 0.25f;
    tooltip.animations.push_back(fade);

    tooltip.SetDescription("Help");
    tooltip.Show();
    EXPECT_EQ(tooltip.Text(), "Help");
    // Five seconds are 320 frames. After 318 the wait is still on, and two more end it and start
    // the fade.
    Step(5 * 64 - 2);
    EXPECT_TRUE(tooltip.IsWaiting());
    Step(2);
    EXPECT_FALSE(tooltip.IsWaiting());
    EXPECT_TRUE(tooltip.IsVisible()) << "still fading";
    // The fade lasts 0.25 s, or 16 frames; the extra one lets its completion hide the object.
    Step(17);
    EXPECT_FALSE(tooltip.IsVisible());
    EXPECT_FALSE(object.IsActiveSelf());
}

class TabBarTest : public SettingsKitTest {
protected:
    // Builds a bar with three tabs and linear curves. The interval of 100.5 is a half on purpose,
    // since it makes the rounding of the frame's width visible.
    void SetUp() override {
        SettingsKitTest::SetUp();
        SceneObject& object = MakeObject("Tabs");
        object.AddComponent<Platform::Widget>();
        bar = &object.AddComponent<TabBarView>();
        SceneObject& tab = MakeObject("TabTemplate", &object);
        tab.AddComponent<Platform::SpriteWidget>();
        tab.AddComponent<UIButtonTrigger>();
        tab.SetActive(false);
        bar->tabTemplate = &tab;
        bar->sprSelection = &MakeObject("Marker", &object).AddComponent<Platform::SpriteWidget>();
        bar->sprFrame = &MakeObject("Frame", &object).AddComponent<Platform::SpriteWidget>();
        bar->interval = 100.5f;
        bar->widthCurve = Platform::Curve::Linear(0, 0, 1, 1);
        bar->positionCurve = Platform::Curve::Linear(0, 0, 1, 1);
        // A pair of colours is the top and bottom of a gradient. Normal and over differ in both,
        // so a tab's face tells which state it is in.
        bar->normal = {{0.2f, 0.2f, 0.2f, 1.0f}, {0.1f, 0.1f, 0.1f, 1.0f}};
        bar->over = {{1.0f, 1.0f, 1.0f, 1.0f}, {0.8f, 0.8f, 0.8f, 1.0f}};
        bar->tabs = {{"General", SectionKind::General, "star"},
                     {"Preferences", SectionKind::Preferences, "heart"},
                     {"Privacy", SectionKind::Privacy, "circle"}};
    }
    Platform::SpriteWidget& Face(size_t aIndex) { return *bar->Tabs()[aIndex].sprite.Get(); }

    TabBarView* bar = nullptr;
};

// The tab objects are made by the first Select and not before. Three tabs stand at (i - 1) ×
// 100.5, so the middle one is at 0.
TEST_F(TabBarTest, TabsAreMadeLazilyCentredAndTaggedByKind) {
    EXPECT_TRUE(bar->Tabs().empty());
    bar->Select(SectionKind::General, false, false);
    ASSERT_EQ(bar->Tabs().size(), 3u);
    EXPECT_FLOAT_EQ(bar->Tabs()[0].button->GetTransform().LocalPosition().x, -100.5f);
    EXPECT_FLOAT_EQ(bar->Tabs()[2].button->GetTransform().LocalPosition().x, 100.5f);
    // The tag is the number of the section kind and not the tab's place in the row, which would be
    // 2.
    EXPECT_EQ(bar->Tabs()[2].button->Tag, 7);
    EXPECT_EQ(Face(1).spriteName, "heart");
    EXPECT_EQ(bar->Tabs()[1].button->GetSceneObject().GetName(), "Preferences");
    // A click only reports the kind; the owner selects.
    std::vector<SectionKind> clicked;
    bar->EventTabClicked.Add([&clicked](SectionKind aKind) { clicked.push_back(aKind); });
    bar->Tabs()[2].button->OnClick();
    EXPECT_EQ(clicked, (std::vector<SectionKind>{SectionKind::Privacy}));
    // Still General, because the click was only reported.
    EXPECT_EQ(bar->Current(), SectionKind::General);
}

// A repeated selection must not restart the marker or the colours, or they would flicker each time
// an owner selects the same page again. Passing true for both flags raises the event and replays
// everything.
TEST_F(TabBarTest, SelectingTheSelectedTabChangesNothingUnlessForced) {
    bar->Select(SectionKind::Preferences, false, false);
    // The first selection animates too, so it is left to finish before the resting values are
    // read.
    Step(40); // the marker has arrived
    EXPECT_FALSE(bar->IsAnimating());
    EXPECT_FLOAT_EQ(bar->sprSelection->GetTransform().LocalPosition().x, 0.0f);
    EXPECT_EQ(bar->sprSelection->width, 198);
    EXPECT_EQ(Face(1).gradientTop, bar->over.top);
    int events = 0;
    bar->EventTabClicked.Add([&events](SectionKind) { ++events; });

    bar->Select(SectionKind::Preferences, false, false);
    EXPECT_FALSE(bar->IsAnimating());
    Step();
    EXPECT_EQ(Face(1).gradientTop, bar->over.top);

    bar->Select(SectionKind::Preferences, true, true);
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(bar->IsAnimating());
    // One frame is enough to see the replay begin: the width has dropped below its resting 198 and
    // the colour has left its final value.
    Step();
    EXPECT_LT(bar->sprSelection->width, 198) << "the marker's stretch replays";
    EXPECT_NE(Face(1).gradientTop, bar->over.top) << "the colour change replays from normal";
    Step(40);
    EXPECT_EQ(Face(1).gradientTop, bar->over.top);
    EXPECT_EQ(Face(0).gradientTop, bar->normal.top);
}

// A hidden tab keeps its entry in Tabs, so index 2 is still Privacy, but the row closes up around
// the centre. Two tabs stand half an interval to either side: 100.5 / 2 = 50.25.
TEST_F(TabBarTest, HidingATabRecentresTheOthersAndTheFrameCountsRoundedIntervals) {
    bar->Select(SectionKind::General, false, false);
    bar->Enable(SectionKind::Preferences, false);
    EXPECT_EQ(bar->VisibleTabs(), 2);
    EXPECT_FLOAT_EQ(bar->Tabs()[0].button->GetTransform().LocalPosition().x, -50.25f);
    EXPECT_FLOAT_EQ(bar->Tabs()[2].button->GetTransform().LocalPosition().x, 50.25f);
    // The interval is rounded before it is multiplied, giving 200. Rounding the product 2 × 100.5
    // would give 201.
    EXPECT_EQ(bar->sprFrame->width, 2 * 100);        // 100.5 rounds to the even 100
    bar->Enable(SectionKind::MobileControls, false); // no such tab
    EXPECT_EQ(bar->VisibleTabs(), 2);

    std::vector<int> tabs;
    int index = -1;
    bar->Select(SectionKind::Privacy, false, false);
    // The list holds the kinds of the visible tabs as numbers, and index is the place of the
    // current one within that list. Privacy is number 7 but stands at place 1.
    bar->GetActiveTabs(tabs, index);
    EXPECT_EQ(tabs, (std::vector<int>{0, 7}));
    EXPECT_EQ(index, 1);
    bar->Enable(SectionKind::Preferences, true);
    bar->Select(SectionKind::Preferences, false, false);
    bar->Enable(SectionKind::Preferences, false);
    bar->GetActiveTabs(tabs, index);
    // A current tab that is hidden has no place in the list, so index falls back to 0.
    EXPECT_EQ(index, 0) << "the current tab is hidden";
}

class SectionsTest : public SettingsKitTest {
protected:
    // Three pages in the order General, Preferences, DesktopControls. That order decides from
    // which side a page slides in. Each has a panel, whose alpha fades along with the slide.
    void SetUp() override {
        SettingsKitTest::SetUp();
        SceneObject& object = MakeObject("Sections");
        object.AddComponent<Platform::Widget>();
        sections = &object.AddComponent<SettingsSections>();
        sections->showCurve = Platform::Curve::Linear(0, 0, 1, 1);
        for (SectionKind kind : {SectionKind::General, SectionKind::Preferences, SectionKind::DesktopControls}) {
            SceneObject& page = MakeObject("Page", &object);
            page.AddComponent<Platform::Panel>();
            sections->sections.push_back({"Page", kind, &page.AddComponent<Platform::Widget>()});
        }
    }
    Platform::SceneObject& Page(size_t aIndex) { return sections->sections[aIndex].container->GetSceneObject(); }
    float X(size_t aIndex) { return Page(aIndex).GetTransform().LocalPosition().x; }
    float Alpha(size_t aIndex) { return Page(aIndex).GetComponent<Platform::Panel>()->alpha; }

    SettingsSections* sections = nullptr;
};

// General is current from the start, so this selects the page already shown. It slides in with no
// page to push out.
TEST_F(SectionsTest, SelectingTheCurrentPageSlidesItInFromTheRightAndHidesNothing) {
    // An odd position serves as a mark: page 1 would lose its 7 if the slide touched it.
    Page(1).GetTransform().SetLocalPosition(Vec3(7.0f, 0.0f, 0.0f));
    sections->Select(SectionKind::General);
    // A slide takes 0.5 s and begins 300 to the right, so at half time the page is at 150 with
    // alpha 0.5.
    Step(16); // a quarter second: half way
    EXPECT_NEAR(X(0), 150.0f, 1.0f);
    EXPECT_NEAR(Alpha(0), 0.5f, 0.01f);
    Step(20);
    EXPECT_FLOAT_EQ(X(0), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(0), 1.0f);
    EXPECT_FALSE(sections->IsAnimating());
    EXPECT_FLOAT_EQ(X(1), 7.0f) << "no other page moved";
}

// The curve's value is used as it comes for positions, with no limit at 1. The page order gives
// the direction: a later page enters from the right, an earlier one from the left.
TEST_F(SectionsTest, PagesSlideByOrderUnclampedAndStayActive) {
    sections->Select(SectionKind::General);
    Step(40);
    // A curve that overshoots its end: the slide follows it past the target.
    sections->showCurve = Platform::Curve::Linear(0, 0, 1, 1.2f);
    sections->Select(SectionKind::DesktopControls);
    // The current section changes at once, before the slide has moved anything.
    EXPECT_EQ(sections->CurrentSection(), SectionKind::DesktopControls);
    Step(32);
    // At the end the curve gives 1.2, so the entering page is at 300 - 360 = -60 and the leaving
    // one at -360. Its alpha would be 1 - 1.2 = -0.2 and is held at 0.
    EXPECT_NEAR(X(2), 300.0f - 1.2f * 300.0f, 0.5f);
    EXPECT_NEAR(X(0), -1.2f * 300.0f, 0.5f);
    EXPECT_TRUE(Page(0).IsActiveSelf()) << "sliding never deactivates a page";
    EXPECT_FLOAT_EQ(Alpha(0), 0.0f); // the panel keeps its alpha within 0..1
    // Back to an earlier page: it comes from the left, the current one leaves to the right.
    sections->showCurve = Platform::Curve::Linear(0, 0, 1, 1);
    sections->Select(SectionKind::Preferences);
    Step(1);
    // One frame is 1/32 of the slide, so the page has moved about 9.4 from -300, to roughly
    // -290.6.
    EXPECT_LT(X(1), -290.0f);
    // The page had overshot to -60. Being right of 0 after one frame shows that a leaving page
    // starts from the centre and not from where it last stood.
    EXPECT_GT(X(2), 0.0f);
}

// neverHide makes Show do nothing in both directions. The button stays active after Show(false),
// and once switched off by hand it is not brought back by Show(true), nor moved from its place.
TEST_F(SettingsKitTest, AButtonThatNeverHidesIgnoresBothShows) {
    SceneObject& root = MakeObject("Buttons");
    ButtonElement fixed;
    fixed.kind = OptionKind::Close;
    fixed.button = &MakeButton("Close", root);
    fixed.neverHide = true;
    fixed.button->GetTransform().SetLocalPosition(Vec3(5.0f, 5.0f, 0.0f));
    fixed.Show(false);
    Step(20);
    EXPECT_TRUE(fixed.button->GetSceneObject().IsActiveSelf());
    fixed.button->GetSceneObject().SetActive(false);
    fixed.Show(true);
    EXPECT_FALSE(fixed.button->GetSceneObject().IsActiveSelf());
    EXPECT_FLOAT_EQ(fixed.button->GetTransform().LocalPosition().x, 5.0f);

    ButtonElement plain;
    plain.kind = OptionKind::Apply;
    plain.button = &MakeButton("Apply", root);
    plain.Show(false);
    // Hiding takes 0.15 s, which is 9.6 frames. After 8 the button is still rising and active;
    // after 12 it is gone.
    Step(8);
    EXPECT_TRUE(plain.button->GetSceneObject().IsActiveSelf());
    Step(4);
    EXPECT_FALSE(plain.button->GetSceneObject().IsActiveSelf()) << "gone once risen, 0.15 s";
    // Showing activates the button at once and starts it 62 above its place, then lets it drop to
    // 0. Show returns the record, which is kept here for the later checks.
    plain = plain.Show(true);
    EXPECT_TRUE(plain.button->GetSceneObject().IsActiveSelf());
    EXPECT_FLOAT_EQ(plain.button->GetTransform().LocalPosition().y, 62.0f);
    Step(17);
    EXPECT_FLOAT_EQ(plain.button->GetTransform().LocalPosition().y, 0.0f);
}

// A lookup that fails returns a record of kind None without widgets. Callers can chain calls on it
// without testing for a miss, so the lines below have to run through without touching a null
// widget.
TEST_F(SettingsKitTest, AMissedLookupGivesTheEmptyRecordWhoseOperationsDoNothing) {
    const std::vector<ToggleElement> toggles = {{"Music", OptionKind::Music, nullptr, nullptr}};
    const ToggleElement missing = FindElement(toggles, OptionKind::Sound);
    EXPECT_EQ(missing.kind, OptionKind::None);
    EXPECT_TRUE(missing.name.empty());
    EXPECT_EQ(FindElement(toggles, std::string("Music")).kind, OptionKind::Music);
    // The setters are called on a copy because missing is const. The false and true values make no
    // difference, as there is nothing to change.
    ToggleElement(missing).SetValue(true, true).SetCaption("x").SetEnable(false);
    ButtonElement().SetCaption("x").SetEnabled(false).Show(true);
    ListElement().SetValue(Values({"A"})).Select(0).Select("A").SetCaption("x").SetEnable(true);
    SliderElement().SetValue(0.5f).SetCaption("x");
    LabelElement().SetCaption("x");
    // Numbers outside the range go to the nearest end: -4 gives the first kind and 99 the last,
    // while 3 is converted as it is.
    EXPECT_EQ(IntToSectionKind::To(-4), SectionKind::General);
    EXPECT_EQ(IntToSectionKind::To(3), SectionKind::GamepadControls);
    EXPECT_EQ(IntToSectionKind::To(99), SectionKind::Privacy);
}

} // namespace
} // namespace Vexmire

namespace Vexmire {
namespace {

// Hide normally waits for its animation to finish before it switches the object off. With no
// animation there is nothing to wait for, so the object must be off right after the call, without
// a step.
TEST_F(SettingsKitTest, ATooltipWithoutAHideAnimationGoesAtOnce) {
    SceneObject& object = MakeObject("Tooltip");
    object.AddComponent<Platform::Widget>();
    TooltipView& tooltip = object.AddComponent<TooltipView>();
    tooltip.Show();
    tooltip.Hide(); // no completion would ever come
    EXPECT_FALSE(tooltip.IsVisible());
    EXPECT_FALSE(object.IsActiveSelf());
}

// The other tests set the widget fields by hand. Here they come from the templates, so a field
// left unset in one of them shows up as a null or a missing reaction.
TEST_F(SettingsKitTest, TheKitTemplatesWireTheirOwnWidgets) {
    Platform::Transform* parent = &_root->GetTransform();
    ListView* list = ObjectFactory::Create<ListView>("UI/Kit/ListView", parent);
    ASSERT_NE(list, nullptr);
    list->SetValues({{"A", 0, 0, 0}, {"B", 0, 0, 0}, {"C", 0, 0, 0}});
    list->Select(1);
    EXPECT_EQ(list->lblValue->GetText(), "B");
    EXPECT_EQ(list->Dots().size(), 3u);
    // A start value no list would raise, so a click that is never reported cannot pass for index
    // 2.
    int raised = -5;
    list->EventChange.Add([&raised](ListView*, int aIndex) { raised = aIndex; });
    list->btnRight->OnClick();
    EXPECT_EQ(raised, 2);

    ToggleView* toggle = ObjectFactory::Create<ToggleView>("UI/Kit/ToggleView", parent);
    ASSERT_NE(toggle, nullptr);
    int flips = 0;
    toggle->EventChange.Add([&flips](ToggleView*) { ++flips; });
    toggle->GetSceneObject().GetComponent<UIButtonTrigger>()->OnClick();
    EXPECT_EQ(flips, 1);
    toggle->SetValue(true, false);
    // Only the side is checked, since the exact distance belongs to the template.
    EXPECT_GT(toggle->sprToggle->GetTransform().LocalPosition().x, 0.0f) << "on is to the right";

    TooltipView* tooltip = ObjectFactory::Create<TooltipView>("UI/Kit/TooltipView", parent);
    ASSERT_NE(tooltip, nullptr);
    tooltip->SetDescription("Help");
    tooltip->Show();
    tooltip->Hide();
    // This template brings its own hide animation, unlike the bare tooltip above, so it is still
    // visible right after Hide and gone within 20 frames.
    EXPECT_TRUE(tooltip->IsVisible()) << "it fades first";
    Step(20);
    EXPECT_FALSE(tooltip->IsVisible());

    UIButtonTrigger* tab = ObjectFactory::Create<UIButtonTrigger>("UI/Kit/TabButton", parent);
    ASSERT_NE(tab, nullptr);
    EXPECT_NE(tab->sprBasic.Get(), nullptr) << "its face takes the icon and the gradient";
}

} // namespace
} // namespace Vexmire
