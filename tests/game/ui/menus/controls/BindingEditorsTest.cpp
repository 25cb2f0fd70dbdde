/*
 * Works the keyboard, mouse and gamepad binding editors and the popup shown while a new key is
 * awaited. A click on a row starts a capture: the editor's handlers go off, the popup counts down
 * from ten seconds, and an input or the end of that time finishes it. Rows take clicks again about
 * a quarter second later, which is why the tests step kRebindFrames between one capture and the
 * next action. Results are read from the page's rows, from the glyphs in the view and from the
 * saved input_map entries, because these change at different moments.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/boot/Game.h"
#include "game/core/glyphs/GlyphInfo.h"
#include "game/ui/menus/controls/GamepadControlsEditorController.h"
#include "game/ui/menus/controls/KeyHandlePopupController.h"
#include "game/ui/menus/controls/KeyboardControlsEditorController.h"
#include "game/ui/menus/kit/SettingsSections.h"
#include "game/ui/menus/kit/TabBarView.h"
#include "platform/core/Guid.h"
#include "platform/core/LogSink.h"
#include "platform/core/Time.h"
#include "platform/input/Controller.h"
#include "platform/input/ControllerMap.h"
#include "platform/input/InputPlayer.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpriteWidget.h"
#include "tests/game/ui/menus/controls/ControlsEditorFixture.h"

namespace Vexmire {
namespace {

using Platform::KeyCode;
using Item = InputMapperService::ControlItem;

constexpr int kShown = 40;        // frames for an editor to slide in
constexpr int kRebindFrames = 16; // a little over 0.25 s

class BindingEditorsTest : public Testing::ControlsEditorFixture {
protected:
    static KeyboardControlsEditorController& Editor() { return Menu<KeyboardControlsEditorController>(); }
    static KeyboardControlsEditorView& View() { return *Editor().View(); }
    static KeyHandlePopupController& Popup() { return Menu<KeyHandlePopupController>(); }
    // Registers a fresh close callback on each call, because the editor runs a callback once and
    // then drops it. A failed assertion in here leaves this helper but not the test that called
    // it.
    void Open() {
        Editor().OnClose([this] { ++_closed; }).Show();
        Step(kShown);
        ASSERT_TRUE(View().IsVisible());
    }
    static UIButtonTrigger& Row(const std::string& aKey) { return *View().GetButton(aKey).button.Get(); }
    // Reads the sprite the row displays, or an empty text if it has none. Bound, in contrast,
    // reads the page's own list, which already carries a new binding when the capture ends.
    static std::string Glyph(const std::string& aKey) {
        ControlBind record;
        EXPECT_TRUE(View().TryGetBinding(aKey, record)) << aKey;
        return record.buttonSprite ? record.buttonSprite->spriteName : std::string();
    }
    // Gives the control of the first row with this action. A missing row yields a text that no
    // control is called, which makes a failed comparison easy to read.
    static std::string Bound(const BindingPage& aPage, const std::string& aAction) {
        for (const Item& row : aPage.Controls()) {
            if (row.actionName == aAction)
                return row.controlName;
        }
        return "(no row)";
    }
    // Waits for the slide as well, so the new section is in place when this returns.
    void ClickTab(SectionKind aKind) {
        for (const TabBarView::Tab& tab : View().tabBar->Tabs()) {
            if (tab.kind == aKind)
                Press(*tab.button.Get());
        }
        Step(kShown);
    }
    // Counts how often the close callback ran, over both kinds of editor.
    int _closed = 0;
};

TEST(KeyHandlePopupTimer, TheSecondsLeftAreRoundedHalvesToEven) {
    struct Case {
        float remaining;
        const char* shown;
    };
    // The four halves go to the even neighbour: 0.5 to 0, 1.5 and 2.5 to 2, 3.5 to 4. A time just
    // below zero must read "0" and not "-0", which plain number formatting would give for -0.2.
    for (const Case& c :
         {Case{2.5f, "2"}, Case{3.5f, "4"}, Case{0.4f, "0"}, Case{0.5f, "0"}, Case{1.5f, "2"}, Case{9.97f, "10"}, Case{-0.2f, "0"}})
        EXPECT_EQ(KeyHandlePopupController::TimerText(c.remaining), c.shown) << c.remaining;
}

TEST_F(BindingEditorsTest, ThePopupShowsTheTimeLeftAndAHideBeforeItIsInHidesItOnceVisible) {
    Boot();
    KeyHandlePopupController& popup = Popup();
    popup.SetAction("Jump").SetCaption("Press").SetAutoClose("Soon");
    // 2.5 s left of 10 s: the text rounds to 2 and the fill is 2.5 / 10 = 0.25.
    popup.UpdateTime(2.5f, 10.0f);
    KeyHandlePopupView& view = *popup.View();
    EXPECT_EQ(view.lblTimer->GetText(), "2");
    EXPECT_FLOAT_EQ(view.sprFill->fillAmount, 0.25f);
    EXPECT_EQ(view.lblAction->GetText(), "Jump");
    EXPECT_EQ(view.lblDescription->GetText(), "Press");
    EXPECT_EQ(view.lblAutoClose->GetText(), "Soon");
    popup.UpdateTime(3.0f, 0.0f); // no total: the fill stays whole rather than dividing by 0
    EXPECT_FLOAT_EQ(view.sprFill->fillAmount, 1.0f);

    popup.Show();
    EXPECT_TRUE(popup.HasHandlers());
    Step(1); // inside the 0.05 s before the slide-in
    EXPECT_FALSE(view.IsVisible());
    // The handlers go at once, but the object stays active, because the slide-in is still pending
    // and the hide waits for it.
    popup.Hide();
    EXPECT_FALSE(popup.HasHandlers());
    EXPECT_TRUE(view.Active());
    Step(40);
    EXPECT_FALSE(view.IsVisible());
    EXPECT_FALSE(view.Active()) << "hidden as soon as it had come in";
}

TEST_F(BindingEditorsTest, AKeyDuringACaptureRebindsTheRowAndTheRowReactsAgainAQuarterSecondLater) {
    Boot();
    Open();
    // Page 0 holds the keyboard bindings and page 1 the mouse bindings; the tabs for them are
    // General and Preferences.
    BindingPage& keyboard = *Editor().Page(0);
    EXPECT_EQ(Glyph("Jump [Keyboard]"), "key_space");
    EXPECT_EQ(Row("Jump [Keyboard]").Tag, 2) << "the row's index in the list";
    Press(Row("Jump [Keyboard]"));
    EXPECT_TRUE(keyboard.IsCapturing());
    EXPECT_FALSE(Editor().HasHandlers()) << "close, revert and tabs are off while capturing";
    EXPECT_TRUE(Popup().HasHandlers());
    // Ten frames get past the short delay before the slide-in. About 9.83 s are then left, so the
    // timer still reads 10.
    Step(10);
    EXPECT_TRUE(Popup().View()->IsVisible());
    EXPECT_EQ(Popup().View()->lblAction->GetText(), "Jump");
    EXPECT_EQ(Popup().View()->lblTimer->GetText(), "10");

    Key(KeyCode::K);
    EXPECT_FALSE(keyboard.IsCapturing()) << "the popup closes itself";
    EXPECT_FALSE(Popup().HasHandlers());
    EXPECT_EQ(Bound(keyboard, "Jump"), "K") << "the rows carry the new binding";
    EXPECT_TRUE(Editor().HasHandlers());
    // Until the rows are bound again a click does nothing.
    Press(Row("Jump [Keyboard]"));
    EXPECT_FALSE(keyboard.IsCapturing());
    // Just past the quarter second, after which the row has its new glyph and takes clicks again.
    Step(kRebindFrames);
    EXPECT_EQ(Glyph("Jump [Keyboard]"), "key_k");
    Press(Row("Jump [Keyboard]"));
    EXPECT_TRUE(keyboard.IsCapturing()) << "the row reacts again";
}

TEST_F(BindingEditorsTest, WithNoInputTheCaptureEndsAfterTenSecondsAndTheBindingStays) {
    Boot();
    Open();
    BindingPage& keyboard = *Editor().Page(0);
    Press(Row("Fire [Keyboard]"));
    // 590 frames are about 9.83 s. The 0.17 s left round to "0", so the label reaches zero while
    // the capture is still running.
    Step(590);
    EXPECT_TRUE(keyboard.IsCapturing());
    EXPECT_EQ(Popup().View()->lblTimer->GetText(), "0");
    // 610 frames in total are about 10.17 s, past the limit.
    Step(20);
    EXPECT_FALSE(keyboard.IsCapturing());
    EXPECT_EQ(Bound(keyboard, "Fire"), "J");
    EXPECT_TRUE(Editor().HasHandlers());
}

TEST_F(BindingEditorsTest, TabsKeepBothPagesBindingsAndAReopenedEditorPollsTheKeyboardPage) {
    Boot();
    Open();
    ClickTab(SectionKind::Preferences);
    EXPECT_EQ(Editor().CurrentPageIndex(), 1);
    EXPECT_EQ(View().sections->CurrentSection(), SectionKind::Preferences);
    // Just the page on show keeps its handlers, so a click cannot start a capture on the hidden
    // one.
    EXPECT_FALSE(Editor().Page(0)->HasHandlers());
    EXPECT_TRUE(Editor().Page(1)->HasHandlers());
    // Kept for comparison after the tab change; the check for key_unset makes sure that it stands
    // for a real binding.
    const std::string mouseFire = Glyph("Fire [Mouse]");
    EXPECT_NE(mouseFire, "key_unset");
    ClickTab(SectionKind::General);
    EXPECT_EQ(Editor().CurrentPageIndex(), 0);
    EXPECT_EQ(Glyph("Fire [Keyboard]"), "key_j");
    EXPECT_EQ(Glyph("Fire [Mouse]"), mouseFire);

    // Closed on the mouse tab, reopened: the keyboard page is polled and reverted.
    ClickTab(SectionKind::Preferences);
    Press(*View().GetButton(OptionKind::Close).button.Get());
    // 20 frames are about 0.33 s, past the delay before the close callback.
    Step(20);
    EXPECT_EQ(_closed, 1);
    Open();
    EXPECT_EQ(Editor().CurrentPageIndex(), 0);
    EXPECT_EQ(View().tabBar->Current(), SectionKind::General);
    Press(Row("Jump [Keyboard]"));
    EXPECT_TRUE(Editor().Page(0)->IsCapturing());
    // If the editor had gone on polling the mouse page it was closed on, this key would not be
    // picked up and the capture would stay open.
    Key(KeyCode::L);
    EXPECT_EQ(Bound(*Editor().Page(0), "Jump"), "L") << "the keyboard page's poll ended the capture";
    Step(kRebindFrames);
    Press(*View().GetButton(OptionKind::Revert).button.Get());
    Answer(true);
    EXPECT_EQ(Bound(*Editor().Page(0), "Jump"), "Space");
}

TEST_F(BindingEditorsTest, AConfirmedRevertOnTheMousePageReloadsAndSavesOnlyTheMouseDefaults) {
    Boot();
    Open();
    // The keyboard gets a change of its own first, so that there is something the revert on the
    // mouse page could wrongly undo.
    Press(Row("Jump [Keyboard]"));
    Key(KeyCode::K);
    Step(kRebindFrames);
    ClickTab(SectionKind::Preferences);
    Press(Row("Fire [Mouse]"));
    Platform::InputSystem::Instance().HandleEvent(Platform::InputEvent::MouseButton(1, true));
    // Down and up are fed in separate frames, so that there is one in which the poll finds the
    // button held.
    Step();
    Platform::InputSystem::Instance().HandleEvent(Platform::InputEvent::MouseButton(1, false));
    Step(kRebindFrames);
    const std::string rebound = Bound(*Editor().Page(1), "Fire");
    ASSERT_NE(rebound, "Left Mouse Button") << "the capture took the right button";
    // Any map saved so far is removed, so that a key found later must come from the revert itself.
    Platform::Prefs::DeleteKey("input_map_Mouse_Infantry");
    Platform::Prefs::DeleteKey("input_map_Keyboard_Infantry");

    // Cancel changes nothing.
    Press(*View().GetButton(OptionKind::Revert).button.Get());
    EXPECT_FALSE(Editor().HasHandlers());
    EXPECT_TRUE(PopupAsked());
    // The answer to the question popup brings the editor's handlers back either way; with "no",
    // bindings and saved data stay untouched.
    Answer(false);
    EXPECT_TRUE(Editor().HasHandlers());
    EXPECT_EQ(Bound(*Editor().Page(1), "Fire"), rebound);
    EXPECT_FALSE(Platform::Prefs::HasKey("input_map_Mouse_Infantry"));

    Press(*View().GetButton(OptionKind::Revert).button.Get());
    Answer(true);
    EXPECT_TRUE(Editor().HasHandlers());
    EXPECT_FALSE(PopupAsked());
    EXPECT_NE(Bound(*Editor().Page(1), "Fire"), rebound) << "the mouse defaults are back";
    EXPECT_TRUE(Platform::Prefs::HasKey("input_map_Mouse_Infantry")) << "saved at once";
    // Setup lets the page list its bindings afresh. Rows left over from before would show K even
    // if the revert had also wiped the live keyboard map.
    Editor().Page(0)->Setup();
    EXPECT_EQ(Bound(*Editor().Page(0), "Jump"), "K") << "the keyboard keeps its change";
}

TEST_F(BindingEditorsTest, ARowIndexOutsideTheListWarnsAndTheEditorStillCloses) {
    Boot();
    Open();
    Row("Jump [Keyboard]").Tag = 99; // a list that changed between binding and click
    Platform::ScopedLogCapture log;
    Press(Row("Jump [Keyboard]"));
    EXPECT_TRUE(log.Contains("Incorret button index for mapping (99)"));
    // No frame is stepped before these checks: a capture that cannot start puts handlers and row
    // tags back within the click, without the quarter second that follows a finished one.
    EXPECT_FALSE(Editor().Page(0)->IsCapturing());
    EXPECT_FALSE(Popup().HasHandlers());
    EXPECT_TRUE(Editor().HasHandlers()) << "the handlers are back";
    EXPECT_TRUE(Editor().Page(0)->HasHandlers());
    EXPECT_EQ(Row("Jump [Keyboard]").Tag, 2) << "bound again from the list";
    Press(*View().GetButton(OptionKind::Close).button.Get());
    Step(20);
    EXPECT_EQ(_closed, 1);
}

TEST_F(BindingEditorsTest, CloseSavesTheBindingsAndRunsTheCallbackOnceAQuarterSecondLater) {
    Boot();
    Open();
    Press(Row("Jump [Keyboard]"));
    Key(KeyCode::K);
    Step(kRebindFrames);
    // Removed so that the text found below must have been written by the close.
    Platform::Prefs::DeleteKey("input_map_Keyboard_Infantry");
    Press(*View().GetButton(OptionKind::Close).button.Get());
    // The editor counts as hidden and the map is saved as soon as Close is pressed. The callback
    // alone is delayed: not yet run after 10 frames (0.17 s), run after 20 (0.33 s).
    EXPECT_FALSE(Editor().IsVisible());
    EXPECT_NE(Platform::Prefs::GetString("input_map_Keyboard_Infantry").find(R"("action":"Jump","element":"K")"), std::string::npos);
    Step(10);
    EXPECT_EQ(_closed, 0);
    Step(10);
    EXPECT_EQ(_closed, 1);
    // Shown without a new OnClose, so a callback left over from the first time would raise the
    // count to 2.
    Editor().Show();
    Step(kShown);
    Press(*View().GetButton(OptionKind::Close).button.Get());
    Step(20);
    EXPECT_EQ(_closed, 1) << "one-shot";
}

// ---- the gamepad editor ----

class GamepadEditorTest : public BindingEditorsTest {
protected:
    static GamepadControlsEditorController& Pad() { return Menu<GamepadControlsEditorController>(); }
    static GamepadControlsEditorView& PadView() { return *Pad().View(); }
    // The frames give the input system time to take the device in before an editor is opened.
    void Connect(int aDevice, const std::string& aName) {
        Platform::InputSystem::Instance().HandleEvent(
            Platform::InputEvent::GamepadConnect(aDevice, aName, Platform::Guid::Parse("030000005e040000e002000000000000").value()));
        Step(5);
    }
    void OpenPad() {
        Pad().OnClose([this] { ++_closed; }).Show();
        Step(kShown);
    }
    // The switch for an axis is a row of its own, named after it: "Horizontal" is found as "Invert
    // Horizontal".
    static ToggleView& Invert(const std::string& aAxis) {
        ControlBind record;
        EXPECT_TRUE(PadView().TryGetBinding("Invert " + aAxis, record));
        return *record.toggleView.Get();
    }
    // Null if there is no such row. The pointer leads into the editor's own list, which is emptied
    // on hide, so fetch it again after each action instead of keeping it.
    static const Item* PadRow(const std::string& aName) {
        for (const Item& row : Pad().Controls()) {
            if (row.actionName == aName)
                return &row;
        }
        return nullptr;
    }
    // Reads the flag from the map in use, found by the row's map and element id, and not from the
    // row's own copy. If the map or the binding is not found, the result is false, the same as for
    // an axis that is not inverted.
    static bool LiveInvert(const Item& aRow) {
        const Platform::ControllerMap* map = Mapper().Raw()->FindMap(aRow.controllerMap);
        const Platform::ElementBinding* binding = map != nullptr ? map->FindBinding(aRow.elementMap.id) : nullptr;
        return binding != nullptr && binding->invert;
    }
};

TEST_F(GamepadEditorTest, WithoutAJoystickThereAreNoRowsYetCloseAndRevertWorkAndTheTitleIsEmpty) {
    Boot();
    OpenPad();
    EXPECT_TRUE(Pad().Controls().empty());
    EXPECT_EQ(PadView().GetLabel(OptionKind::Title).label->GetText(), "");
    EXPECT_FALSE(PadView().GetLabel(OptionKind::DescriptionText).label->GetText().empty());
    // The view has its buttons even when the controller has no rows to put behind them, so a click
    // can arrive with nothing to rebind.
    UIButtonTrigger& jump = *PadView().GetButton(OptionKind::Jump).button.Get();
    Press(jump);
    EXPECT_FALSE(Pad().IsCapturing()) << "a row without a joystick does nothing";
    Press(*PadView().GetButton(OptionKind::Revert).button.Get());
    // A confirmed revert with no joystick has nothing to reset, but it must still give the
    // handlers back, or the editor could not be closed.
    Answer(true);
    EXPECT_TRUE(Pad().HasHandlers());
    Press(*PadView().GetButton(OptionKind::Close).button.Get());
    Step(20);
    EXPECT_EQ(_closed, 1);
}

TEST_F(GamepadEditorTest, AnInvertFlipsTheLiveAxisAtOnceAndIsStoredOnlyOnClose) {
    Boot();
    Connect(1, "Pad");
    OpenPad();
    ASSERT_FALSE(Pad().Controls().empty());
    EXPECT_EQ(PadView().GetLabel(OptionKind::Title).label->GetText(), Game::Current()->glyphInfo->GetInfoFor(0).name);
    ASSERT_NE(PadRow("Invert Horizontal"), nullptr);
    EXPECT_FALSE(Invert("Horizontal").Value());
    // Cleared so that neither connecting the pad nor opening the editor can account for a saved
    // map later on.
    Platform::Prefs::DeleteKey("input_map_Joystick_Infantry");
    Press(Invert("Horizontal"));
    EXPECT_TRUE(Invert("Horizontal").Value());
    // The flag exists twice, in the row's copy and in the live map. A flip has to change both, or
    // the switch and the real axis would disagree.
    EXPECT_TRUE(PadRow("Invert Horizontal")->elementMap.invert);
    EXPECT_TRUE(LiveInvert(*PadRow("Invert Horizontal")));
    EXPECT_FALSE(Platform::Prefs::HasKey("input_map_Joystick_Infantry")) << "nothing saved before close";
    Press(*PadView().GetButton(OptionKind::Close).button.Get());
    // The map is saved within the press on Close, so no step is needed before reading it.
    EXPECT_NE(Platform::Prefs::GetString("input_map_Joystick_Infantry").find(R"("invert":true)"), std::string::npos);
    EXPECT_TRUE(Pad().Controls().empty()) << "the rows are forgotten on hide";
}

TEST_F(GamepadEditorTest, AConfirmedRevertShowsTheDefaultInvertStates) {
    Boot();
    Connect(1, "Pad");
    OpenPad();
    // The axis starts out not inverted, so it is flipped first; otherwise the revert would leave
    // nothing to see.
    Press(Invert("Vertical"));
    ASSERT_TRUE(Invert("Vertical").Value());
    Press(*PadView().GetButton(OptionKind::Revert).button.Get());
    Answer(true);
    // The switch follows as soon as the answer is given, without a frame in between.
    EXPECT_FALSE(Invert("Vertical").Value());
    ASSERT_NE(PadRow("Invert Vertical"), nullptr);
    EXPECT_FALSE(LiveInvert(*PadRow("Invert Vertical")));
    EXPECT_TRUE(Pad().HasHandlers());
}

TEST_F(GamepadEditorTest, AButtonDuringACaptureRebindsTheRowAndCloseAndRevertReturnAQuarterSecondLater) {
    Boot();
    Connect(1, "Pad");
    OpenPad();
    Press(*PadView().GetButton(OptionKind::Jump).button.Get());
    ASSERT_TRUE(Pad().IsCapturing());
    EXPECT_FALSE(Pad().HasHandlers());
    Platform::InputSystem::Instance().HandleEvent(
        Platform::InputEvent::GamepadButton(1, static_cast<int>(Platform::GamepadButton::Y), true));
    // One frame with the button down lets the capture see it; the release follows in a frame of
    // its own.
    Step();
    Platform::InputSystem::Instance().HandleEvent(
        Platform::InputEvent::GamepadButton(1, static_cast<int>(Platform::GamepadButton::Y), false));
    Step();
    EXPECT_FALSE(Pad().IsCapturing());
    // Unlike the keyboard editor, which has its handlers back as soon as the capture ends, this
    // one keeps Close and Revert off until the rows are bound again.
    EXPECT_FALSE(Pad().HasHandlers());
    ASSERT_NE(PadRow("Jump"), nullptr);
    // Copied as text before more frames run, because the rows may be rebuilt in the meantime and
    // the pointer would then no longer hold.
    const std::string bound = PadRow("Jump")->controlName;
    Step(kRebindFrames);
    EXPECT_TRUE(Pad().HasHandlers());
    EXPECT_NE(bound, "");
}

} // namespace
} // namespace Vexmire
