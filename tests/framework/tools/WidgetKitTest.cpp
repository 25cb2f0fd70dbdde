/*
 * Checks the buttons, the draggable panel and the screen watcher that the tools overlay is built
 * from. Most button tests call the press, drag and hover methods directly with a touch number, so
 * they need no real input, and they step frames only where an animation has to play. The watcher
 * turns the screen's pixel size into UI units on its first frame and reports it to its
 * subscribers. The panel uses those units to follow its move button, so the watcher needs a frame
 * before the panel is dragged.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/tools/MovablePanel.h"
#include "framework/tools/ResizeScreenHandler.h"
#include "framework/tools/SimpleButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpriteWidget.h"
#include "platform/ui/UIBoxCollider.h"
#include "tests/framework/tools/ToolsFixture.h"

using Kelmont::Tools::MovablePanel;
using Kelmont::Tools::ResizeScreenHandler;
using Kelmont::Tools::SimpleButton;
using Kind = Platform::InputEvent::Kind;
using Platform::Vec2;

namespace {

class WidgetKitTest : public ToolsTest::ToolsFixture {
protected:
    // A 200 x 80 button in the middle of the screen, counting what it raises.
    SimpleButton& MakeButton() {
        // Builds the button and connects it to the fixture's counters. The callbacks capture this,
        // so the button must not raise anything after the fixture is gone.
        Platform::SceneObject& object = MakeObject("Button");
        object.AddComponent<Platform::SpriteWidget>().SetSize(200, 80);
        object.AddComponent<Platform::UIBoxCollider>();
        auto& button = object.AddComponent<SimpleButton>();
        button.EventDown.Add([this](SimpleButton*) { ++downs; });
        button.EventUp.Add([this](SimpleButton*) { ++ups; });
        // The two events take added subscribers, while the drag goes to a single delegate that is
        // assigned, so a later assignment replaces this one.
        button.DragDelegate = [this](const Vec2& aDelta) { drags.push_back(aDelta); };
        return button;
    }
    // The test framework builds a new fixture for each test, so the counts start from zero.
    int downs = 0;
    int ups = 0;
    std::vector<Vec2> drags;
};

TEST_F(WidgetKitTest, APressBelongsToTheTouchThatStartedIt) {
    SimpleButton& button = MakeButton();
    button.Press(true, 1);
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(button.IsPressed);
    EXPECT_EQ(button.CurrentTouchId(), 1);

    // A second finger on the button during the press raises no second down and keeps the owner.
    button.Press(true, 2);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(button.CurrentTouchId(), 1);

    // Its drag is not forwarded; the owner's is.
    button.Drag(Vec2(40.0f, 0.0f), 2);
    EXPECT_TRUE(drags.empty());
    button.Drag(Vec2(30.0f, 0.0f), 1);
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_FLOAT_EQ(drags[0].x, 30.0f);

    // Only the owning touch's release ends the press: it raises one up and puts the touch number
    // back to the released marker.
    button.Press(false, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_FALSE(button.IsPressed);
    EXPECT_EQ(button.CurrentTouchId(), SimpleButton::kReleasedTouch);
    button.Drag(Vec2(5.0f, 0.0f), 1);
    EXPECT_EQ(drags.size(), 1u) << "a released button forwards no drag";

    // A release without a press raises nothing.
    button.Press(false, 2);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(downs, 1);
}

TEST_F(WidgetKitTest, ThePressShrinksTheButtonAndTheReleaseRestoresIt) {
    SimpleButton& button = MakeButton();
    button.Press(true, 1);
    Step(10); // past 0.1 s
    EXPECT_NEAR(button.GetTransform().LocalScale().x, 0.9f, 1e-3f);
    // The press is still owned by touch 1, so the scale must stay at 0.9 and not jump back to 1 to
    // begin again.
    button.Press(true, 2); // does not restart the shrink
    EXPECT_NEAR(button.GetTransform().LocalScale().x, 0.9f, 1e-3f);
    button.Press(false, 1);
    // The scale grows back over several frames, and a check made too early could find it between
    // 0.9 and 1.
    Step(20);
    EXPECT_NEAR(button.GetTransform().LocalScale().x, 1.0f, 1e-3f);
}

TEST_F(WidgetKitTest, HoverRaisesOverOnlyWithASubscriberAndOutOtherwise) {
    struct Case {
        bool overSubscribed;
        bool isOver;
        int overs, outs;
    };
    const Case cases[] = {
        {true, true, 1, 0},  // entering with an over subscriber
        {false, true, 0, 1}, // entering without one raises out
        {true, false, 0, 1}, // leaving
        {false, false, 0, 1},
    };
    for (const Case& c : cases) {
        // Each case gets a new button, because a subscriber left from an earlier case would decide
        // which event is raised.
        auto& button = MakeObject("Hover").AddComponent<SimpleButton>();
        int overs = 0, outs = 0;
        if (c.overSubscribed)
            button.EventOver.Add([&](SimpleButton*) { ++overs; });
        button.EventOut.Add([&](SimpleButton*) { ++outs; });
        // Entering raises over only if someone subscribed to it. In the second case nobody did, so
        // the same call ends up raising out.
        button.OnHover(c.isOver);
        EXPECT_EQ(overs, c.overs) << c.overSubscribed << c.isOver;
        EXPECT_EQ(outs, c.outs) << c.overSubscribed << c.isOver;
    }
}

TEST_F(WidgetKitTest, CaptionSpriteAndColourFallBackWithoutTheirWidgets) {
    auto& bare = MakeObject("Bare").AddComponent<SimpleButton>();
    int changes = 0;
    bare.EventChangeCaption.Add([&](SimpleButton*) { ++changes; });
    // Each setter returns the button, so the calls chain even when there is no widget to change.
    // The getters then report an empty text, an empty sprite and white, and no caption change is
    // raised.
    bare.SetCaption("FPS").SetSprite("dot").SetColor(Platform::Color(1, 0, 0, 1));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(bare.Caption(), "");
    EXPECT_EQ(bare.Sprite(), "");
    EXPECT_EQ(bare.GetColor(), Platform::Color::White());

    Platform::SceneObject& object = MakeObject("Full");
    auto& button = object.AddComponent<SimpleButton>();
    // The label has to be assigned before SetCaption, since without one the caption is not stored
    // and the event stays silent.
    button.lblCaption = &MakeObject("Label", &object).AddComponent<Platform::Label>();
    button.EventChangeCaption.Add([&](SimpleButton*) { ++changes; });
    button.SetCaption("FPS");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(button.Caption(), "FPS");
}

TEST_F(WidgetKitTest, SelectionColoursTheBackgroundOrSwitchesTheIcon) {
    const Platform::Color normal(0.2f, 0.2f, 0.2f, 1.0f), selected(0.1f, 0.8f, 0.2f, 1.0f);
    Platform::SceneObject& plainObject = MakeObject("Plain");
    auto& plain = plainObject.AddComponent<SimpleButton>();
    auto& background = plainObject.AddComponent<Platform::SpriteWidget>();
    // Not being a switch, this button shows its selection only through the background colour.
    plain.sprBackground = &background;
    plain.normalColor = normal;
    plain.selectedColor = selected;
    plain.SetSelected(true);
    EXPECT_EQ(background.color, selected);
    plain.SetSelected(false);
    EXPECT_EQ(background.color, normal);

    Platform::SceneObject& switchObject = MakeObject("Switch");
    auto& toggle = switchObject.AddComponent<SimpleButton>();
    auto& icon = MakeObject("Icon", &switchObject).AddComponent<Platform::SpriteWidget>();
    auto& caption = MakeObject("Caption", &switchObject).AddComponent<Platform::Label>();
    // As a switch it swaps the icon's sprite and colours both the icon and the caption, so these
    // widgets are assigned before the first SetSelected.
    toggle.isSwitch = true;
    toggle.sprIcon = &icon;
    toggle.lblCaption = &caption;
    toggle.normalSprite = "eye_closed";
    toggle.selectedSprite = "eye_open";
    toggle.normalColor = normal;
    toggle.selectedColor = selected;
    toggle.SetSelected(true);
    EXPECT_TRUE(toggle.IsSelected());
    EXPECT_EQ(icon.spriteName, "eye_open");
    EXPECT_EQ(icon.color, selected);
    EXPECT_EQ(caption.color, selected);
    toggle.SetSelected(false);
    EXPECT_EQ(icon.spriteName, "eye_closed");
    EXPECT_EQ(caption.color, normal);
}

TEST_F(WidgetKitTest, TheScreenWatcherConvertsPixelsIntoUIUnitsFromItsFirstFrame) {
    struct Case {
        int screenWidth, screenHeight, activeHeight;
        float width, height, scale;
    };
    // Units are pixels times activeHeight / screenHeight. In the first case 1792 / 1920 = 0.9333,
    // so 1080 pixels become 1008 units, and the scale is that width divided by 828, about 1.217.
    // In the second case the ratio is 1 and the pixels stay as they are.
    const Case cases[] = {
        {1080, 1920, 1792, 1008.0f, 1792.0f, 1008.0f / 828.0f},
        {1280, 720, 720, 1280.0f, 720.0f, 1280.0f / 828.0f},
    };
    for (const Case& c : cases) {
        SetScreen(c.screenWidth, c.screenHeight);
        _root->activeHeight = c.activeHeight;
        auto& handler = MakeObject("Watcher").AddComponent<ResizeScreenHandler>();
        std::vector<Vec2> sizes;
        handler.OnResizeEvent([&](Vec2 aSize, float) { sizes.push_back(aSize); });
        // Three frames at one size must raise a single event: the first frame reports the size and
        // the next two find it unchanged.
        Step(3);
        ASSERT_EQ(sizes.size(), 1u) << c.screenWidth;
        EXPECT_FLOAT_EQ(handler.Width(), c.width);
        EXPECT_FLOAT_EQ(handler.Height(), c.height);
        EXPECT_FLOAT_EQ(handler.Scale(), c.scale);
        // Width and height are swapped, which gives a different size for the next frame to report.
        SetScreen(c.screenHeight, c.screenWidth);
        Step();
        EXPECT_EQ(sizes.size(), 2u) << "a new size raises again";
        // The callback refers to this round's sizes vector, so the watcher is destroyed before
        // that vector goes out of scope and the next case changes the screen again.
        Platform::Destroy(&handler.GetSceneObject());
        Step();
    }
}

TEST_F(WidgetKitTest, ADragMovesAShownPanelByScreenPixelsInUIUnits) {
    SetScreen(1080, 1920);
    _root->activeHeight = 1792;
    auto& handler = MakeObject("Watcher").AddComponent<ResizeScreenHandler>();
    Platform::SceneObject& panelObject = MakeObject("Panel");
    panelObject.GetTransform().SetLocalPosition(Platform::Vec3(10.0f, 20.0f, 0.0f));
    auto& panel = panelObject.AddComponent<MovablePanel>();
    auto& move = MakeObject("Move", &panelObject).AddComponent<SimpleButton>();
    panel.btnMove = &move;
    panel.SetResizeScreenHandler(&handler);
    // The watcher measures the screen during a frame. Without this step the panel would have no
    // unit size to convert its drags with.
    Step();
    ASSERT_FLOAT_EQ(handler.Width(), 1008.0f);

    panel.Show();
    // A shown panel listens for the press on its move button and answers it by installing the drag
    // delegate, so the press has to come before the drag.
    move.EventDown.Invoke(&move);
    ASSERT_TRUE(move.DragDelegate);
    move.DragDelegate(Vec2(100.0f, 0.0f));
    // 100 pixels times 1792 / 1920 are 93.333 units, added to the starting x of 10.
    EXPECT_NEAR(panel.Position().x, 10.0f + 93.333f, 1e-3f);
    EXPECT_FLOAT_EQ(panel.Position().y, 20.0f);

    // Hidden, the panel no longer listens to its move button; shown twice, it subscribes once.
    panel.Hide();
    // Hiding also removes the delegate installed by the earlier press, so a drag still in progress
    // cannot move a hidden panel.
    EXPECT_FALSE(move.DragDelegate);
    EXPECT_FALSE(panelObject.IsActiveSelf());
    panel.Show();
    panel.Show();
    int begins = 0;
    move.EventDown.Add([&](SimpleButton*) { ++begins; });
    // A new press is needed after the hide, because showing the panel again does not bring the old
    // delegate back.
    move.EventDown.Invoke(&move);
    move.DragDelegate(Vec2(-100.0f, 50.0f));
    // The position survived the hide: 103.333 - 93.333 = 10. For y, 50 pixels become 46.667 units
    // on top of 20, and a movement applied twice would miss both values.
    EXPECT_NEAR(panel.Position().x, 10.0f, 1e-3f);
    EXPECT_NEAR(panel.Position().y, 20.0f + 46.667f, 1e-3f);
}

} // namespace
