/*
 * Tests the editor for on-screen touch controls inside the booted game: moving and scaling
 * controls, switching schemes, the alpha slider, reverting and closing. Edits travel from the
 * movable controls in the view to the shared settings record, and from there to the preferences
 * when the editor closes. The tests check these stages separately, and delete the stored key first
 * where they must prove which step wrote it. Each test calls Boot before it touches the editor,
 * and most then call Open, which shows it and waits for it to settle.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/saves/SettingsBox.h"
#include "game/core/saves/SettingsBoxLoader.h"
#include "game/ui/menus/controls/MobileControlsEditorController.h"
#include "game/ui/menus/controls/MovableButtonView.h"
#include "game/ui/menus/kit/ListView.h"
#include "game/ui/menus/touch/TouchInputController.h"
#include "platform/core/LogSink.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Widget.h"
#include "tests/game/ui/menus/controls/ControlsEditorFixture.h"

namespace Vexmire {
namespace {

using Platform::Vec3;

// Editor, view and record are looked up on each call, so the helpers work only after Boot has
// brought up the game that owns them.
class TouchLayoutEditorTest : public Testing::ControlsEditorFixture {
protected:
    static MobileControlsEditorController& Editor() { return Menu<MobileControlsEditorController>(); }
    static MobileControlsEditorView& View() { return *Editor().View(); }
    static SettingsBox& Record() { return SettingsBoxLoader::Shared(); }
    // The close callback is attached before Show, so _closed counts the closings of this showing.
    // The 40 frames let the opening finish before a test reads positions or clicks.
    void Open() {
        Editor().OnClose([this] { ++_closed; }).Show();
        Step(40);
        ASSERT_TRUE(View().IsVisible());
    }
    // The movable control of a scheme's button item.
    static MovableButtonView& Button(InputScheme aScheme, size_t aIndex) {
        return *View().GetScheme(aScheme)->buttons.at(aIndex).button->GetComponent<MovableButtonView>();
    }
    static MovableButtonView& Stick(InputScheme aScheme, size_t aIndex) {
        return *View().GetScheme(aScheme)->sticks.at(aIndex).stick->GetComponent<MovableButtonView>();
    }
    void PressAndRelease(MovableButtonView& aMovable) {
        aMovable.Press(1);
        Step();
        aMovable.Release();
        Step(20);
    }
    // The list's arrow only reports the neighbouring index. The editor answers by selecting it,
    // which changes the scheme, the record and the controls on view.
    void NextScheme() {
        Press(*View().GetList(OptionKind::InputScheme).list->btnRight.Get());
        Step();
    }
    void PreviousScheme() {
        Press(*View().GetList(OptionKind::InputScheme).list->btnLeft.Get());
        Step();
    }
    // True only when both buttons are active, so a lone plus or minus does not count as shown.
    static bool ScaleButtonsShown() {
        return View().btnPlus->GetSceneObject().IsActiveSelf() && View().btnMinus->GetSceneObject().IsActiveSelf();
    }
    void Close() {
        Press(*View().GetButton(OptionKind::Close).button.Get());
        Step(20);
    }
    int _closed = 0;
};

// One plus or minus click moves the scale by 0.25 within 0.5 to 1.75. These values are exact in
// binary, which is why the vectors below can be compared with plain equality.
TEST_F(TouchLayoutEditorTest, PlusAndMinusStepTheScaleWithinItsRangeBesideTheReleasedControl) {
    Boot();
    Open();
    EXPECT_FALSE(ScaleButtonsShown()) << "hidden until a control is released";
    MovableButtonView& jump = Button(InputScheme::Casual, 0);
    ASSERT_FLOAT_EQ(jump.Scale(), 1.0f);
    jump.Press(1);
    Step();
    // A held control is not current; it becomes the target of plus and minus on release.
    EXPECT_EQ(View().CurrentMovable(), nullptr);
    jump.Release();
    Step(20);
    ASSERT_TRUE(ScaleButtonsShown());
    EXPECT_EQ(View().CurrentMovable(), &jump);
    // In the view's own frame, where the scale buttons stand.
    const Vec3 at = View().GetTransform().InverseTransformPoint(jump.GetTransform().Position());
    EXPECT_NEAR(View().btnPlus->GetTransform().LocalPosition().x, at.x - 75.0f, 0.01f) << "plus to the left";
    EXPECT_NEAR(View().btnMinus->GetTransform().LocalPosition().x, at.x + 75.0f, 0.01f) << "minus to the right";
    EXPECT_NEAR(View().btnPlus->GetTransform().LocalPosition().y, at.y, 0.01f);

    std::vector<float> scales;
    for (int i = 0; i < 4; ++i) {
        Press(*View().btnPlus.Get());
        scales.push_back(jump.Scale());
    }
    EXPECT_EQ(scales, (std::vector<float>{1.25f, 1.5f, 1.75f, 1.75f}));
    // The buttons move outward as the control grows: at scale 1.75 the offset is 75 × 1.75 =
    // 131.25.
    EXPECT_NEAR(View().btnMinus->GetTransform().LocalPosition().x, at.x + 75.0f * 1.75f, 0.01f) << "75 × scale";
    // Setting the scale directly leaves the control current, so the minus clicks below still act
    // on it, starting from 1.
    jump.SetScale(1.0f);
    scales.clear();
    for (int i = 0; i < 3; ++i) {
        Press(*View().btnMinus.Get());
        scales.push_back(jump.Scale());
    }
    EXPECT_EQ(scales, (std::vector<float>{0.75f, 0.5f, 0.5f}));

    // Pressing a control hides them again; a scheme change too.
    jump.Press(1);
    Step(10);
    EXPECT_FALSE(ScaleButtonsShown());
    jump.Release();
    Step(20);
    NextScheme();
    EXPECT_FALSE(ScaleButtonsShown());
    // The button is hidden but its trigger can still be clicked from code. The scheme change
    // cleared the current control, so the jump button keeps the 0.5 it had reached.
    Press(*View().btnPlus.Get());
    EXPECT_FLOAT_EQ(jump.Scale(), 0.5f) << "without a current control plus does nothing";
}

// A drag belongs to the finger that pressed, here 7, and movement from finger 8 is ignored until
// release.
TEST_F(TouchLayoutEditorTest, ADragMovesTheControlWithoutBoundsAndPositionsAreStoredHalvesToEven) {
    Boot();
    Open();
    MovableButtonView& fire = Button(InputScheme::Casual, 1);
    const Vec3 start = fire.GetTransform().LocalPosition();
    fire.Press(7);
    fire.Drag(8, Platform::Vec2(50.0f, 0.0f)); // another finger
    EXPECT_EQ(fire.GetTransform().LocalPosition(), start);
    fire.Drag(7, Platform::Vec2(-100000.0f, 20.0f));
    // The limit is loose because the drag is given in screen units and the position is local; the
    // test only needs to show that nothing holds the control near the screen.
    EXPECT_LT(fire.GetTransform().LocalPosition().x, -10000.0f) << "no bounds";
    fire.Release();

    struct Case {
        float x;
        int32_t stored;
    };
    // Halves go to the even neighbour: 12.5 gives 12 and 13.5 gives 14, while -2.5 gives -2.
    // Rounding away from zero would give 13 and -3 for the first and third. The y of 3.5 gives 4
    // throughout.
    for (const Case& c : {Case{12.5f, 12}, Case{13.5f, 14}, Case{-2.5f, -2}, Case{7.4f, 7}}) {
        fire.GetTransform().SetLocalPosition(Vec3(c.x, 3.5f, 0.0f));
        // Called directly, this copies the view's positions into the record without closing the
        // editor, so each case can be read back at once.
        Editor().WritePositions();
        EXPECT_EQ(Record().scheme01ButtonsX[1], c.stored) << c.x;
        EXPECT_EQ(Record().scheme01ButtonsY[1], 4);
    }
    EXPECT_EQ(Record().scheme01ButtonsX.size(), static_cast<size_t>(SettingsBox::ButtonCount));
}

// The value 0.1 is lifted to 0.2 on the slider as well as in the record, so the two stay in
// agreement. An accepted value also sets the alpha of the corner panel, which previews it.
TEST_F(TouchLayoutEditorTest, TheSliderNeverStoresLessThanTheMinimumAndIgnoresTinyChanges) {
    Boot();
    Open();
    Platform::Slider& slider = *View().GetSlider(OptionKind::ControlsAlpha).slider.Get();
    slider.SetValue(0.1f);
    Step();
    EXPECT_FLOAT_EQ(slider.Value(), 0.2f);
    EXPECT_FLOAT_EQ(Record().controlsAlpha, 0.2f);
    slider.SetValue(0.6f);
    Step();
    EXPECT_FLOAT_EQ(Record().controlsAlpha, 0.6f);
    EXPECT_FLOAT_EQ(View().leftCorner->GetSceneObject().GetComponent<Platform::Panel>()->alpha, 0.6f);
    slider.SetValue(0.605f);
    Step();
    EXPECT_FLOAT_EQ(Record().controlsAlpha, 0.6f) << "a change of 0.005 is ignored";
}

TEST_F(TouchLayoutEditorTest, AStoredAlphaBelowTheMinimumShowsTheMinimumAndIsRaisedAFrameLater) {
    Boot();
    Record().controlsAlpha = 0.15f;
    // Show is called without Open, because Open steps 40 frames and would hide the moment when the
    // slider already reads 0.2 while the record has yet to follow.
    Editor().Show();
    EXPECT_FLOAT_EQ(View().GetSlider(OptionKind::ControlsAlpha).slider->Value(), 0.2f);
    Step();
    EXPECT_FLOAT_EQ(Record().controlsAlpha, 0.2f);
    EXPECT_FLOAT_EQ(View().leftCorner->GetSceneObject().GetComponent<Platform::Panel>()->alpha, 0.2f);
}

// A scheme's edits have to reach the record even when another scheme is on view at closing. Here
// Improved is edited, Casual is shown again, and both facts must end up in storage.
TEST_F(TouchLayoutEditorTest, LeavingASchemeKeepsItsEditsAndCloseStoresThemWithTheSchemeShown) {
    Boot();
    Open();
    EXPECT_EQ(View().GetInputScheme(), InputScheme::Casual);
    NextScheme();
    EXPECT_EQ(View().GetInputScheme(), InputScheme::Improved);
    EXPECT_EQ(Record().inputTheme, 1);
    MovableButtonView& fireLeft = Button(InputScheme::Improved, 2);
    EXPECT_TRUE(fireLeft.GetSceneObject().IsActiveSelf()) << "shown in Improved";
    EXPECT_FALSE(Button(InputScheme::Casual, 2).GetSceneObject().IsActiveSelf());
    fireLeft.GetTransform().SetLocalPosition(Vec3(-120.0f, 90.0f, 0.0f));
    PreviousScheme();
    EXPECT_EQ(View().GetInputScheme(), InputScheme::Casual);
    // With the key gone, the text read after Close can only come from a write made after this
    // point.
    Platform::Prefs::DeleteKey("settings_slot_0");
    Close();
    EXPECT_EQ(_closed, 1);
    EXPECT_EQ(Record().scheme02ButtonsX[2], -120);
    EXPECT_EQ(Record().scheme02ButtonsY[2], 90);
    EXPECT_EQ(Record().inputTheme, 0);
    const std::string stored = Platform::Prefs::GetString("settings_slot_0");
    EXPECT_NE(stored.find("\"input_theme\": 0"), std::string::npos) << stored;
    // The first two numbers are places that were not edited. The third belongs to index 2, the
    // moved control, so the order of the stored array is checked too.
    EXPECT_NE(stored.find("\"scheme_02_buttons_x\": [ -154, 48, -120"), std::string::npos) << stored;
    EXPECT_NE(stored.find("\"scheme_02_buttons_y\": [ 154, 211, 90"), std::string::npos) << stored;
}

// The four schemes run through the list in order, and the switch shows for the last two. Hiding it
// must not reset the setting behind it.
TEST_F(TouchLayoutEditorTest, TheJumpSwitchShowsOnlyForTheGamepadSchemesAndKeepsItsValueHidden) {
    Boot();
    Open();
    const ToggleElement jump = View().GetToggle(OptionKind::JumpFromStick);
    const bool stored = Record().stickJump;
    std::vector<bool> shown;
    for (int i = 0; i < 4; ++i) {
        shown.push_back(jump.toggle->GetSceneObject().IsActiveSelf() && jump.label->GetSceneObject().IsActiveSelf());
        // The fourth call steps past the last scheme back to Casual, so two more calls below reach
        // Gamepad.
        NextScheme();
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(Record().stickJump, stored);
    EXPECT_EQ(View().GetInputScheme(), InputScheme::Casual) << "past the last scheme the list wraps";
    NextScheme();
    NextScheme();
    Step(20);
    // The toggle does not flip its own value; the editor hears the click and inverts stickJump in
    // the record.
    Press(*jump.toggle.Get());
    EXPECT_EQ(Record().stickJump, !stored);
}

// Revert asks first. Cancel leaves position and scale alone, while accepting resets the controls
// and writes the record without waiting for Close.
TEST_F(TouchLayoutEditorTest, RevertingAGamepadSchemePutsItsDesignedPlacesIntoTheRecordAtOnce) {
    Boot();
    Open();
    NextScheme();
    NextScheme();
    ASSERT_EQ(View().GetInputScheme(), InputScheme::Gamepad);
    MovableButtonView& jump = Button(InputScheme::Gamepad, 0);
    MovableButtonView& stick = Stick(InputScheme::Gamepad, 2);
    jump.GetTransform().SetLocalPosition(Vec3(5.0f, 6.0f, 0.0f));
    jump.SetScale(1.5f);
    stick.GetTransform().SetLocalPosition(Vec3(40.0f, 30.0f, 0.0f));
    Press(*View().GetButton(OptionKind::Revert).button.Get());
    Answer(false);
    EXPECT_EQ(jump.GetTransform().LocalPosition(), Vec3(5.0f, 6.0f, 0.0f)) << "cancel keeps the edits";
    // Removed so that HasKey at the end shows whether accepting the revert wrote to the
    // preferences.
    Platform::Prefs::DeleteKey("settings_slot_0");
    Press(*View().GetButton(OptionKind::Revert).button.Get());
    Answer(true);
    const auto& designed = View().GetScheme(InputScheme::Gamepad)->buttons[0].defaultPosition;
    EXPECT_EQ(jump.GetTransform().LocalPosition(), designed);
    EXPECT_FLOAT_EQ(jump.Scale(), 1.0f);
    EXPECT_EQ(Record().scheme03ButtonsX[0], static_cast<int32_t>(designed.x));
    EXPECT_EQ(Record().scheme03ButtonsY[0], static_cast<int32_t>(designed.y));
    EXPECT_FLOAT_EQ(Record().scheme03ButtonsScale[0], 1.0f);
    // The stick was moved to x 40 and goes back with the buttons, so revert covers both kinds of
    // control.
    EXPECT_EQ(Record().scheme03SticksX[2], 0);
    EXPECT_FALSE(Platform::Prefs::HasKey("settings_slot_0")) << "storage only on close";
    EXPECT_FALSE(ScaleButtonsShown());
}

// The touch controls pick up the stored layout in Initialize, so it is called again after Close to
// move pivots that already exist.
TEST_F(TouchLayoutEditorTest, AMovedButtonStandsThereInTheTouchControlsAfterTheirNextInitialize) {
    Boot();
    Open();
    MovableButtonView& fire = Button(InputScheme::Casual, 1);
    fire.GetTransform().SetLocalPosition(Vec3(60.0f, 250.0f, 0.0f));
    Button(InputScheme::Casual, 1).SetScale(1.25f);
    Close();
    TouchInputController& touch = Menu<TouchInputController>();
    touch.Initialize();
    const TouchInputView::ButtonItem& item = touch.View()->GetScheme(InputScheme::Casual).button[1];
    EXPECT_EQ(item.pivot->LocalPosition(), Vec3(60.0f, 250.0f, 0.0f));
    EXPECT_FLOAT_EQ(item.pivot->LocalScale().x, 1.25f);
    // Both views measure in the same frames: the control and the pivot stand at the same place.
    EXPECT_NEAR(item.pivot->Position().x - touch.View()->rightCorner->Position().x,
                fire.GetTransform().Position().x - View().rightCorner->Position().x, 0.01f);
}

// A control that has gone must not stop the rest. Its slot reads 0 and a warning names scheme and
// index, while index 0 still gets its own -154.
TEST_F(TouchLayoutEditorTest, AViewWithoutAControlWarnsWithTheItemAndTheSchemeAndHandlesTheOthers) {
    Boot();
    Open();
    View().schemes[0].buttons[3].button.Reset();
    // The capture starts just before the call, so the message can only come from this write.
    Platform::ScopedLogCapture log;
    Editor().WritePositions();
    EXPECT_TRUE(log.Contains("Item Reload has missed button (Scheme Casual:3)."));
    EXPECT_EQ(Record().scheme01ButtonsX[3], 0);
    EXPECT_EQ(Record().scheme01ButtonsX[0], -154);
}

} // namespace
} // namespace Vexmire
