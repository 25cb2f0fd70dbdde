/*
 * Builds widgets under a UIRoot in a test scene and checks layout, hit testing, pointer events,
 * typewriter, slider and sprite colours. Pointer tests mostly call UICamera::ProcessPointer
 * directly with screen positions; one sends input events through the whole frame instead. Buttons
 * made by the fixture write what they hear into a shared log, which the tests compare as a list.
 * Objects are usually created first and then given one harness step before the pointer is used.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/FrameLoop.h"
#include "platform/core/Time.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpriteWidget.h"
#include "platform/ui/Typewriter.h"
#include "platform/ui/UIBoxCollider.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIRoot.h"
#include "tests/platform/render/RenderTestSupport.h"

using namespace Platform;

namespace {

// Frame 320 x 180 and an active height of 180: one virtual pixel is one screen pixel, the
// root's origin the middle of the screen.
class Ui : public Testing::SceneRenderTest {
protected:
    void SetUp() override {
        // The base fixture goes first, because the root is created in the scene it prepares.
        Testing::SceneRenderTest::SetUp();
        root = &UIRoot::Create("UI Root", 0, 180);
        // The camera is found below the root, which has created it by now.
        uiCamera = root->GetSceneObject().GetComponentInChildren<UICamera>();
    }

    // A hit-testable widget with a listener that writes what it hears into log.
    Widget& Button(const std::string& aName, Vec2 aCentre, int aWidth, int aHeight, int aDepth, Transform* aParent = nullptr) {
        // Without a parent given, the widget sits directly under the root and aCentre is in the
        // root's virtual pixels.
        SceneObject& object = SceneObject::Create(aName, aParent != nullptr ? aParent : &root->GetTransform());
        object.GetTransform().SetLocalPosition({aCentre.x, aCentre.y, 0});
        Widget& widget = object.AddComponent<SpriteWidget>();
        widget.SetSize(aWidth, aHeight).SetDepth(aDepth);
        object.AddComponent<UIBoxCollider>();
        UIEventListener& listener = object.AddComponent<UIEventListener>();
        // The name is captured by value, because the handlers run long after this call has
        // returned. There is no handler for plain drag events, so tests never see those in the
        // log.
        listener.EventPress.Add([this, aName] { log.push_back(aName + ":press"); });
        listener.EventRelease.Add([this, aName] { log.push_back(aName + ":release"); });
        listener.EventClick.Add([this, aName] { log.push_back(aName + ":click"); });
        listener.EventHoverOver.Add([this, aName] { log.push_back(aName + ":over"); });
        listener.EventHoverOut.Add([this, aName] { log.push_back(aName + ":out"); });
        listener.EventDragOver.Add([this, aName](Widget*) { log.push_back(aName + ":dragover"); });
        listener.EventDragOut.Add([this, aName](Widget*) { log.push_back(aName + ":dragout"); });
        return widget;
    }

    // Screen pixels of a point in the root's virtual pixels.
    static Vec2 Screen(float aX, float aY) { return {160 + aX, 90 + aY}; }

    // Both pointers are set in SetUp and refer to objects of the scene; the fixture does not own
    // them.
    UIRoot* root = nullptr;
    UICamera* uiCamera = nullptr;
    std::vector<std::string> log;
};

} // namespace

TEST_F(Ui, AnchoringWithMarginsMakesTheViewTwentyPixelsLargerEachWay) {
    Harness().Step(1);
    SceneObject& view = SceneObject::Create("View", &root->GetTransform());
    Widget& widget = view.AddComponent<Widget>();
    // The offsets are given as left, top, right, bottom. Left and bottom at -10 and right and top
    // at 10 move every edge outward, so width and height grow by 20 while the centre stays put.
    // The sizes are right at once, without another step.
    widget.SetAnchor(&root->GetSceneObject(), -10, 10, 10, -10);
    EXPECT_EQ(widget.width, 320 + 20);
    EXPECT_EQ(widget.height, 180 + 20);
    EXPECT_NEAR(view.GetTransform().LocalPosition().x, 0.0f, 1e-4f);
    EXPECT_NEAR(view.GetTransform().LocalPosition().y, 0.0f, 1e-4f);

    // Offsets are whole pixels, halves to even.
    widget.SetAnchor(&root->GetSceneObject(), 2.5f, -3.5f, 0.5f, 1.5f);
    EXPECT_EQ(widget.leftAnchor.Absolute, 2);
    EXPECT_EQ(widget.topAnchor.Absolute, -4);
    EXPECT_EQ(widget.rightAnchor.Absolute, 0);
    EXPECT_EQ(widget.bottomAnchor.Absolute, 2);
    // Left is moved in by 2 and right stays, which gives 318.
    EXPECT_EQ(widget.width, 320 - 2);
    // Top comes down by 4 and bottom goes up by 2, which gives 174.
    EXPECT_EQ(widget.height, 180 - 4 - 2);
}

TEST_F(Ui, AnchorsFollowTheScreenWhenItsSizeChanges) {
    SceneObject& view = SceneObject::Create("View", &root->GetTransform());
    Widget& widget = view.AddComponent<Widget>();
    widget.SetAnchor(&root->GetSceneObject(), 0, 0, 0, 0);
    // The height stays at 180, so a virtual pixel is still a screen pixel and the new width
    // carries over unchanged.
    Device().ResizeFrame(360, 180); // 2:1
    Harness().Step(1);
    EXPECT_EQ(widget.width, 360);
    EXPECT_EQ(widget.height, 180);
}

TEST_F(Ui, PressAndReleaseOnOneButtonGivePressReleaseClick) {
    Button("ok", {0, 0}, 60, 30, 1);
    Harness().Step(1);
    uiCamera->ProcessPointer(4, Screen(5, 5), true);
    // Still inside the button, which reaches from -30 to 30 across, so the release counts as a
    // click.
    uiCamera->ProcessPointer(4, Screen(6, 5), false);
    EXPECT_EQ(log, (std::vector<std::string>{"ok:press", "ok:release", "ok:click"}));
}

TEST_F(Ui, ReleasingElsewhereGivesNoClickAndDragOverOutArrive) {
    Button("a", {-60, 0}, 50, 30, 1);
    Button("b", {60, 0}, 50, 30, 1);
    Harness().Step(1);
    uiCamera->ProcessPointer(1, Screen(-60, 0), true);
    // The pointer jumps from one button to the other while held. Button a keeps the press and
    // later gets the release, while b only hears that something was dragged over it.
    uiCamera->ProcessPointer(1, Screen(60, 0), true);
    uiCamera->ProcessPointer(1, Screen(60, 0), false);
    EXPECT_EQ(log, (std::vector<std::string>{"a:press", "a:dragout", "b:dragover", "a:release"}));
}

TEST_F(Ui, MouseHoverOverAndOutArrive) {
    Button("a", {0, 0}, 50, 30, 1);
    Harness().Step(1);
    const int64_t mouse = UIPointerRouter::kMouseTouchId;
    // Starts outside the button, so that the next call is a real entry.
    uiCamera->ProcessPointer(mouse, Screen(100, 80), false);
    uiCamera->ProcessPointer(mouse, Screen(0, 0), false);
    uiCamera->ProcessPointer(mouse, Screen(100, 80), false);
    EXPECT_EQ(log, (std::vector<std::string>{"a:over", "a:out"}));
}

TEST_F(Ui, TheDeeperWidgetWinsThePress) {
    Button("low", {0, 0}, 100, 60, 1);
    Button("high", {10, 0}, 40, 40, 5);
    Button("panelled", {-30, 0}, 20, 20, 0, nullptr);
    Harness().Step(1);
    // At x = 10 both low, from -50 to 50, and high, from -10 to 30, are under the pointer, so
    // depth alone decides. The third button ends at -20 and is not hit.
    uiCamera->ProcessPointer(1, Screen(10, 0), true);
    uiCamera->ProcessPointer(1, Screen(10, 0), false);
    EXPECT_EQ(log.front(), "high:press");
    log.clear();
    // A panel of higher depth puts its widgets in front whatever their own depth.
    SceneObject& panelObject = SceneObject::Create("Panel", &root->GetTransform());
    panelObject.AddComponent<Panel>().depth = 3;
    // Its own depth of -10 is below both other buttons at this point, so only the panel's depth of
    // 3 can bring it to the front.
    Button("top", {0, 0}, 30, 30, -10, &panelObject.GetTransform());
    Harness().Step(1);
    uiCamera->ProcessPointer(1, Screen(0, 0), true);
    EXPECT_EQ(log.front(), "top:press");
    // No widget reaches this far to the right.
    EXPECT_EQ(uiCamera->Raycast(Screen(150, 0)), nullptr);
}

TEST_F(Ui, InputSystemPointerReachesTheButtonThroughTheFrame) {
    Button("ok", {0, 0}, 60, 30, 1);
    // One event per frame: move, press, release. The button events carry no position, so they rely
    // on the move in frame 1 having put the pointer over the button.
    Harness().SetInputInjector([](int64_t aFrame) {
        InputSystem& input = InputSystem::Instance();
        const Vec2 at = Screen(0, 0);
        if (aFrame == 1)
            input.HandleEvent(InputEvent::MouseMove(at.x, at.y));
        if (aFrame == 2)
            input.HandleEvent(InputEvent::MouseButton(0, true));
        if (aFrame == 3)
            input.HandleEvent(InputEvent::MouseButton(0, false));
    });
    // The input system takes this frame's events in the Input phase, before the UI camera's frame.
    const int hook = FrameLoop::AddHook(FramePhase::Input, [] { InputSystem::Instance().Update(Time::UnscaledSinceStart()); });
    // Six frames leave a few spare after the release, which would also expose events raised twice.
    Harness().Step(6);
    // Hooks are registered with the static FrameLoop and would otherwise keep running in later
    // tests.
    FrameLoop::RemoveHook(hook);
    EXPECT_EQ(log, (std::vector<std::string>{"ok:over", "ok:press", "ok:release", "ok:click"}));
}

TEST_F(Ui, TypewriterRevealsAndRaisesFinishedOnce) {
    SceneObject& object = SceneObject::Create("Text", &root->GetTransform());
    Label& label = object.AddComponent<Label>();
    label.SetText("[FF0000]Hi[-] there").SetSize(200, 40);
    Typewriter& typewriter = object.AddComponent<Typewriter>();
    typewriter.charactersPerSecond = 10;
    int finished = 0;
    typewriter.EventFinished.Add([&finished] { ++finished; });
    Harness().Step(1);
    // Ten characters a second for 0.3 s reveals three of the eight visible ones in "Hi there".
    typewriter.Advance(0.3f);
    EXPECT_EQ(label.visibleCharacters, 3) << "markup takes no time";
    EXPECT_EQ(finished, 0);
    // 1.3 s would be enough for 13 characters, so the text is complete and the event fires.
    typewriter.Advance(1.0f);
    EXPECT_EQ(finished, 1);
    typewriter.Advance(1.0f);
    // Neither more time nor an explicit Finish raises the event again once the text is done.
    typewriter.Finish();
    EXPECT_EQ(finished, 1);
    // After finishing, the label is left at -1 and no longer at a count.
    EXPECT_EQ(label.visibleCharacters, -1);
    label.SetText("again");
    typewriter.Advance(0.1f);
    EXPECT_EQ(label.visibleCharacters, 1) << "a new text starts over";
    typewriter.Advance(1.0f);
    EXPECT_EQ(finished, 2);
}

TEST_F(Ui, PanelAlphaFadesItsSubtreeAndSliderFollowsThePointer) {
    SceneObject& panelObject = SceneObject::Create("Panel", &root->GetTransform());
    Panel& panel = panelObject.AddComponent<Panel>();
    SceneObject& child = SceneObject::Create("Child", &panelObject.GetTransform());
    Widget& widget = child.AddComponent<Widget>();
    widget.SetAlpha(0.5f);
    panel.SetAlpha(0.5f);
    // The widget's own 0.5 times the panel's 0.5.
    EXPECT_FLOAT_EQ(widget.FinalAlpha(), 0.25f);

    SceneObject& sliderObject = SceneObject::Create("Slider", &root->GetTransform());
    sliderObject.AddComponent<Widget>().SetSize(100, 20);
    sliderObject.AddComponent<UIBoxCollider>();
    Slider& slider = sliderObject.AddComponent<Slider>();
    SceneObject& fillObject = SceneObject::Create("Fill", &sliderObject.GetTransform());
    SpriteWidget& fill = fillObject.AddComponent<SpriteWidget>();
    fill.SetType(SpriteWidgetType::Filled);
    slider.foreground = &fill;
    // A slider value never lies below 0, so -1 shows whether the handler ran at all.
    float changed = -1;
    slider.EventChange.Add([&changed](float aValue) { changed = aValue; });
    Harness().Step(1);
    uiCamera->ProcessPointer(1, Screen(25, 0), true);
    // The slider runs from -50 to 50, so x = 25 is (25 + 50) / 100 = 0.75. The tolerance is a
    // little over one pixel of its width.
    EXPECT_NEAR(slider.Value(), 0.75f, 0.011f);
    EXPECT_NEAR(fill.fillAmount, slider.Value(), 1e-6f);
    EXPECT_NEAR(changed, slider.Value(), 1e-6f);
    // The pointer is still held but now 10 pixels outside the widget. The slider goes on following
    // it because the press began there.
    uiCamera->ProcessPointer(1, Screen(-60, 0), true);
    EXPECT_FLOAT_EQ(slider.Value(), 0.0f) << "dragging past the end clamps";
}

TEST_F(Ui, ASliderThumbFollowsAValueSetByCode) {
    SceneObject& sliderObject = SceneObject::Create("Slider", &root->GetTransform());
    sliderObject.AddComponent<Widget>().SetSize(100, 20);
    Slider& slider = sliderObject.AddComponent<Slider>();
    SceneObject& thumbObject = SceneObject::Create("Thumb", &sliderObject.GetTransform());
    slider.thumb = &thumbObject.AddComponent<Widget>();
    // The thumb's x is (value - 0.5) times the width of 100: 0.25 gives -25, and the two ends give
    // -50 and 50. No step is needed, as SetValue moves the thumb at once.
    for (const auto& [value, x] : {std::pair{0.25f, -25.0f}, std::pair{1.0f, 50.0f}, std::pair{0.0f, -50.0f}}) {
        slider.SetValue(value);
        EXPECT_FLOAT_EQ(thumbObject.GetTransform().LocalPosition().x, x) << "value " << value;
    }
}

TEST_F(Ui, TheScreenCentreOfANamedWidgetIsFoundOnlyWhileItIsSwitchedOn) {
    Button("Accept", {30, -20}, 60, 30, 1);
    Widget& hidden = Button("Hidden", {-50, 10}, 40, 20, 1);
    hidden.GetSceneObject().SetActive(false);
    Harness().Step(1);
    const auto centre = UICamera::ScreenCentreOfWidget("Accept");
    // Stops here if the widget was not found, since the optional is read below.
    ASSERT_TRUE(centre.has_value());
    EXPECT_NEAR(centre->x, Screen(30, -20).x, 1e-3f);
    EXPECT_NEAR(centre->y, Screen(30, -20).y, 1e-3f);
    // A widget that is switched off gives the same empty result as a name nobody has.
    EXPECT_FALSE(UICamera::ScreenCentreOfWidget("Hidden").has_value());
    EXPECT_FALSE(UICamera::ScreenCentreOfWidget("Nobody").has_value());
    // A pivot off the middle still gives the middle of the rectangle.
    Widget& corner = Button("Corner", {0, 0}, 40, 20, 1);
    corner.pivot = {0.0f, 0.0f};
    // With its pivot in the corner, the 40 by 20 widget has its middle half its size away from its
    // position, at (20, 10).
    EXPECT_NEAR(UICamera::ScreenCentreOfWidget("Corner")->x, Screen(20, 10).x, 1e-3f);
    EXPECT_NEAR(UICamera::ScreenCentreOfWidget("Corner")->y, Screen(20, 10).y, 1e-3f);
}

TEST_F(Ui, ASpriteGradientColoursItsBottomAndTopEdges) {
    SceneObject& object = SceneObject::Create("Tab", &root->GetTransform());
    SpriteWidget& sprite = object.AddComponent<SpriteWidget>();
    auto atlas = std::make_shared<Atlas>(nullptr, "Test");
    atlas->Add(LoadSprite("Sprites/Circle", 100.0f));
    sprite.SetAtlas(atlas).SetSpriteName("Sprites/Circle");
    sprite.SetSize(40, 20);
    // White leaves the gradient colours as they are in the second pass.
    sprite.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    Geometry2D plain;
    const Texture* texture = nullptr;
    const Material* material = nullptr;
    sprite.Fill(plain, texture, material);
    ASSERT_FALSE(plain.Vertices.empty());
    for (const Vertex& v : plain.Vertices)
        EXPECT_EQ(v.R, 255);

    sprite.SetGradient({1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f});
    // A separate geometry, so the loop below meets only vertices from the second Fill.
    Geometry2D tinted;
    sprite.Fill(tinted, texture, material);
    const Vec3 centre = object.GetTransform().Position();
    int top = 0, bottom = 0;
    for (const Vertex& v : tinted.Vertices) {
        // Vertices above the centre take the first gradient colour, the others the second.
        if (v.Y > centre.y) {
            EXPECT_EQ(Color32(v.R, v.G, v.B, v.A), Color32(255, 0, 0, 255));
            ++top;
        } else {
            EXPECT_EQ(Color32(v.R, v.G, v.B, v.A), Color32(0, 0, 255, 255));
            ++bottom;
        }
    }
    // Without these counts the loop would also pass if all vertices lay on one side.
    EXPECT_GT(top, 0);
    EXPECT_GT(bottom, 0);
}
