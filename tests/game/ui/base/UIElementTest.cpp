/*
 * Checks how a UI element anchors, shows, fades and animates widgets, and in what order it wakes.
 * The tests build objects under the fixture's root, fill the element's public animation list by
 * hand, play one kind and step frames of 1/64 s before reading widgets and transforms back. The
 * wake test instead uses a probe element that writes to a static trace, so it clears the trace
 * before it creates the probe and again before it counts resizes. The injector is static state too
 * and is taken out at teardown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/inject/DI.h"
#include "framework/inject/DIContainer.h"
#include "game/ui/base/ResizeScreenHandler.h"
#include "game/ui/base/UIElement.h"
#include "platform/core/Time.h"
#include "platform/core/LogSink.h"
#include "platform/device/Device.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"
#include "tests/game/ui/base/UIFixture.h"

using Platform::Vec3;
using Vexmire::ResizeScreenHandler;
using Vexmire::UIElement;
using Kind = UIElement::AnimationKind;
using Style = UIElement::AnimationStyle;

namespace {

// An element that lays itself out: it records what it had when it was asked for its handler, and each layout.
struct LayoutProbe : UIElement {
    Platform::Ref<ResizeScreenHandler> handler; // injected
    static inline std::vector<std::string> wakeTrace;

    // Records the call and moves nothing. The width is cut to a whole number and followed by a
    // space, so a test can match the start "layout 828 " whatever scale comes after it.
    void UpdateVisual(const Platform::Vec2& aSize, float aScale) override {
        wakeTrace.push_back("layout " + std::to_string(static_cast<int>(aSize.x)) + " " + std::to_string(aScale));
    }
    // The wake test's first entry, "injected", rests on this mark: it lets the injector fill the
    // handler field.
    static void Describe(Platform::TypeBuilder<LayoutProbe>& aType) {
        aType.Base<UIElement>();
        aType.Field("ResizeScreenHandler", &LayoutProbe::handler).Inject();
    }

protected:
    // Samples the state inside the call, because once the object has woken, both the handler and
    // the widget are set and the order could no longer be seen.
    ResizeScreenHandler* LayoutHandler() const override {
        wakeTrace.push_back(std::string(handler ? "injected" : "not injected") + (_widget != nullptr ? ", widget cached" : ", no widget"));
        return handler.Get();
    }
};

} // namespace

PLATFORM_REGISTER_TYPE(LayoutProbe)

namespace {

class UIElementTest : public UITest::UIFixture {
protected:
    // The injector goes first, while the harness still stands, so no container handing out the
    // handler outlives the scene that handler lives in.
    void TearDown() override {
        Kelmont::DI::SetInjector(nullptr);
        UITest::UIFixture::TearDown();
    }

    Platform::Widget& MakeWidget(const std::string& aName) { return MakeObject(aName).AddComponent<Platform::Widget>(); }
    // The widget is added before the element, so it is already there when the element wakes and
    // looks for it.
    UIElement& MakeElement() {
        Platform::SceneObject& object = MakeObject("View");
        object.AddComponent<Platform::Widget>();
        return object.AddComponent<UIElement>();
    }
    // All styles share the Vec3 ends. For Alpha the tests put the value in x: (1, 0, 0) to (0, 0,
    // 0) fades from 1 to 0. The item points at the target and does not keep it alive.
    static UIElement::AnimationItem Item(Platform::Widget& aTarget, Kind aKind, Style aStyle, Vec3 aFrom, Vec3 aTo, float aDuration) {
        UIElement::AnimationItem item;
        item.target = &aTarget;
        item.kind = aKind;
        item.style = aStyle;
        item.from = aFrom;
        item.to = aTo;
        item.duration = aDuration;
        return item;
    }
};

TEST_F(UIElementTest, AViewAnchoredOutsideTheRootIsTwentyPixelsLargerAndCentred) {
    UIElement& element = MakeElement();
    // The offsets run left, top, right, bottom. -10 and 10 push the left and right edges outwards
    // by 10 each, so the width grows by 20 while the centre stays at 0; the height does the same.
    element.SetAnchor(&_root->GetSceneObject(), -10, 10, 10, -10);
    // No frame is stepped in this test, so the anchors have to be applied by hand before the
    // rectangle is read.
    element.GetWidget()->UpdateAnchors();
    const Platform::Rect screen = _root->LocalRect();
    const Platform::Rect rect = element.GetWidget()->LocalRect();
    EXPECT_FLOAT_EQ(rect.width, screen.width + 20);
    EXPECT_FLOAT_EQ(rect.height, screen.height + 20);
    EXPECT_NEAR(element.GetTransform().LocalPosition().x, 0.0f, 1e-4f);
    EXPECT_NEAR(element.GetTransform().LocalPosition().y, 0.0f, 1e-4f);
}

TEST_F(UIElementTest, AnchorOffsetsAreRoundedHalfToEven) {
    UIElement& element = MakeElement();
    // Halves tell the rounding rules apart: 2.5 goes to 2 and 3.5 to 4, where rounding away from
    // zero would give 3 and 4. The negative pair mirrors this.
    element.SetAnchor(&_root->GetSceneObject(), 2.5f, 3.5f, -2.5f, -3.5f);
    const Platform::Widget& widget = *element.GetWidget();
    EXPECT_EQ(widget.leftAnchor.Absolute, 2);
    EXPECT_EQ(widget.topAnchor.Absolute, 4);
    EXPECT_EQ(widget.rightAnchor.Absolute, -2);
    EXPECT_EQ(widget.bottomAnchor.Absolute, -4);
    EXPECT_FLOAT_EQ(widget.leftAnchor.Relative, 0.0f);
    EXPECT_FLOAT_EQ(widget.topAnchor.Relative, 1.0f);
}

TEST_F(UIElementTest, ActiveSwitchesTheObjectAndAlphaGoesToThePanelWhenThereIsOne) {
    UIElement& element = MakeElement();
    element.SetActive(false);
    EXPECT_FALSE(element.Active());
    EXPECT_FALSE(element.GetSceneObject().IsActiveSelf());
    element.SetActive(true);
    EXPECT_TRUE(element.GetSceneObject().IsActiveSelf());
    element.SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(element.GetWidget()->Alpha(), 0.25f);
    EXPECT_FLOAT_EQ(element.Alpha(), 0.25f);

    Platform::SceneObject& grouped = MakeObject("Grouped");
    auto& widget = grouped.AddComponent<Platform::Widget>();
    auto& panel = grouped.AddComponent<Platform::Panel>();
    auto& view = grouped.AddComponent<UIElement>();
    view.SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(panel.alpha, 0.5f); // the whole subtree fades
    // With a panel on the object the widget keeps its own 1, and Alpha reads back the panel's 0.5.
    EXPECT_FLOAT_EQ(widget.Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(view.Alpha(), 0.5f);
}

TEST_F(UIElementTest, WithoutAWidgetAnchoringAndAlphaDoNothing) {
    auto& view = MakeObject("Bare");
    auto& element = view.AddComponent<UIElement>();
    // SetAnchor returns the element even when it has no widget to anchor, so the chain holds.
    element.SetAnchor(&view, 1, 2, 3, 4).SetAlpha(0.5f);
    EXPECT_EQ(element.GetWidget(), nullptr);
    EXPECT_FLOAT_EQ(element.Alpha(), 1.0f);
}

TEST_F(UIElementTest, PlayAnimationOfAKindWithoutItemsNeverCallsBack) {
    UIElement& element = MakeElement();
    Platform::Widget& target = MakeWidget("Target");
    element.animations = {Item(target, Kind::Hide, Style::Alpha, Vec3(1, 0, 0), Vec3(0, 0, 0), 0.1f)};
    int calls = 0;
    element.PlayAnimation(Kind::Show, [&] { ++calls; });
    // 30 frames are about 0.47 s, well past the hide item's 0.1 s, so a tween started by mistake
    // would have changed the alpha by now.
    Step(30);
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(target.Alpha(), 1.0f); // the hide item was left alone
}

TEST_F(UIElementTest, EachItemOfTheKindMovesItsOwnTargetOnUnscaledTimeAndCallsBackOnce) {
    UIElement& element = MakeElement();
    Platform::Widget& slide = MakeWidget("Slide");
    Platform::Widget& grow = MakeWidget("Grow");
    element.animations = {Item(slide, Kind::Show, Style::Position, Vec3(-100, 0, 0), Vec3(50, 20, 0), 0.25f),
                          Item(grow, Kind::Show, Style::Scale, Vec3(0.5f, 0.5f, 1), Vec3(1, 1, 1), 0.5f)};
    // Scaled time stands still from here, so the tweens can reach their ends only on unscaled
    // time.
    Platform::Time::SetTimeScale(0.0f);
    int calls = 0;
    element.PlayAnimation(
        Kind::Show, [&] { ++calls; }, 0.0f);
    EXPECT_EQ(slide.GetTransform().LocalPosition(), Vec3(-100, 0, 0)); // `from` at once
    EXPECT_EQ(grow.GetTransform().LocalScale(), Vec3(0.5f, 0.5f, 1));
    // 40 frames are 0.625 s, which covers the longer item's 0.5 s.
    Step(40);
    // The callback runs once for each finished item, not once for the whole play: two items, two
    // calls.
    EXPECT_EQ(calls, 2);
    EXPECT_NEAR(slide.GetTransform().LocalPosition().x, 50.0f, 1e-3f);
    EXPECT_NEAR(slide.GetTransform().LocalPosition().y, 20.0f, 1e-3f);
    EXPECT_NEAR(grow.GetTransform().LocalScale().x, 1.0f, 1e-4f);
}

TEST_F(UIElementTest, ReplayingRestartsFromTheStartAndResetLeavesRunningTweensGoing) {
    UIElement& element = MakeElement();
    Platform::Widget& target = MakeWidget("Fade");
    element.animations = {Item(target, Kind::Pop, Style::Alpha, Vec3(0, 0, 0), Vec3(1, 0, 0), 0.5f)};
    int calls = 0;
    element.PlayAnimation(Kind::Pop, [&] { ++calls; });
    // 16 frames are 0.25 s, half of the tween. The bound of 0.3 below leaves room for easing.
    Step(16);
    const float halfWay = target.Alpha();
    EXPECT_GT(halfWay, 0.3f);
    element.PlayAnimation(Kind::Pop, [&] { ++calls; });
    EXPECT_FLOAT_EQ(target.Alpha(), 0.0f);
    EXPECT_EQ(calls, 0); // the first tween was killed without its callback
    Step(4);
    // Writes the start value back but does not stop the tween.
    element.ResetToBegining(Kind::Pop);
    EXPECT_FLOAT_EQ(target.Alpha(), 0.0f);
    Step(1);
    EXPECT_GT(target.Alpha(), 0.0f); // the running tween moves on from the reset value
    Step(40);
    EXPECT_EQ(calls, 1);

    element.PlayAnimation(Kind::Pop, [&] { ++calls; });
    Step(4);
    element.StopAllAnimations();
    const float stopped = target.Alpha();
    // A tween still alive would finish in these 0.625 s, changing the alpha and calling back a
    // second time. Stopping leaves the alpha where it was and drops the callback.
    Step(40);
    EXPECT_FLOAT_EQ(target.Alpha(), stopped);
    EXPECT_EQ(calls, 1);
}

TEST_F(UIElementTest, ADestroyedTargetEndsItsTweenWithTheTweenersWarning) {
    UIElement& element = MakeElement();
    Platform::Widget& target = MakeWidget("Doomed");
    element.animations = {Item(target, Kind::Show, Style::Scale, Vec3(0, 0, 0), Vec3(1, 1, 1), 0.5f)};
    element.PlayAnimation(Kind::Show);
    Step(3);
    Platform::ScopedLogCapture log;
    Platform::Destroy(&target.GetSceneObject());
    Step(3);
    // One warning over three frames means the tween ended at the first failed access instead of
    // trying again on each frame.
    EXPECT_EQ(log.Count("Object `Doomed` has been destroyed but tween trying to access!"), 1);
}

TEST_F(UIElementTest, WakingInitialisesThenInjectsThenLaysOutOnceAndOnEveryResize) {
    auto container = std::make_shared<Kelmont::DIContainer>();
    auto& handler = Platform::SceneObject::Create("Resize").AddComponent<ResizeScreenHandler>();
    container->RegisterSingleton<ResizeScreenHandler>(handler);
    // The injector has to be in place before the probe is switched on, since injection happens as
    // it wakes.
    Kelmont::DI::SetInjector(container);
    Platform::Device::Configure(Platform::DeviceOverrides{});

    LayoutProbe::wakeTrace.clear();
    Platform::SceneObject& object = MakeObject("Probe");
    // Kept off while the components are added, so the probe wakes at SetActive(true) with its
    // widget already beside it.
    object.SetActive(false);
    object.AddComponent<Platform::Widget>();
    object.AddComponent<LayoutProbe>();
    object.SetActive(true);
    ASSERT_GE(LayoutProbe::wakeTrace.size(), 2u);
    EXPECT_EQ(LayoutProbe::wakeTrace[0], "injected, widget cached");
    // rfind from position 0 returns 0 only when the text starts with the prefix.
    EXPECT_EQ(LayoutProbe::wakeTrace[1].rfind("layout 828 ", 0), 0u) << LayoutProbe::wakeTrace[1]; // before the first frame
    LayoutProbe::wakeTrace.clear();
    Step(); // the handler's first frame always counts as a resize
    EXPECT_EQ(LayoutProbe::wakeTrace.size(), 1u);
    // Three frames without a change of size add no layout, and the handler is not asked for again
    // either, as that would also leave an entry.
    Step(3);
    EXPECT_EQ(LayoutProbe::wakeTrace.size(), 1u);
}

} // namespace
