/*
 * Feeds hand-made events to an InputSystem and checks what its players, touches, pointers and
 * controllers report afterwards. The input tests send events through HandleEvent, call Update with
 * a later time, and only then query, because button, axis and touch state changes at the update;
 * controller connections are the exception and take effect at once. Frames holds the system and
 * its clock, so each test starts from a fresh configuration. The remaining tests cover the
 * configuration loader, the key names and the mapping file that the game itself loads.
 */
#include <gtest/gtest.h>

#include "platform/core/LogSink.h"
#include "platform/input/InputSystem.h"
#include "tests/platform/input/InputTestConfig.h"
#include "tests/support/TestSupport.h"

using namespace Platform;

namespace {

// Update receives the absolute time and not a difference, so the clock lives beside the system and
// Step adds to it before each update. One Step is one frame: events sent before it count for that
// frame.
struct Frames {
    InputSystem input;
    double now = 0.0;
    Frames() { input.Configure(TestInputConfig()); }
    void Step(double aSeconds = 1.0 / 60.0) {
        now += aSeconds;
        input.Update(now);
    }
    InputPlayer& Player() { return input.Player(0); }
};

// Two guids made here differ only in their first byte, so equal arguments give equal guids and
// different arguments stand for different hardware.
HardwareGuid PadGuid(uint8_t aFirst) {
    HardwareGuid guid;
    guid.bytes[0] = aFirst;
    return guid;
}

} // namespace

TEST(InputSystem, AnActionReadsPressedOnItsPressFrameOnly) {
    Frames f;
    f.input.HandleEvent(InputEvent::Key(KeyCode::Space, true));
    f.Step();
    EXPECT_TRUE(f.Player().GetButtonDown("Jump"));
    EXPECT_TRUE(f.Player().GetButton("Jump"));
    // No event arrives before this step. The key is still held, so GetButton stays true while the
    // press edge, which lasts one frame, is gone.
    f.Step();
    EXPECT_FALSE(f.Player().GetButtonDown("Jump"));
    EXPECT_TRUE(f.Player().GetButton("Jump"));
    f.input.HandleEvent(InputEvent::Key(KeyCode::Space, false));
    f.Step();
    EXPECT_TRUE(f.Player().GetButtonUp("Jump"));
    EXPECT_FALSE(f.Player().GetButton("Jump"));
    f.Step();
    EXPECT_FALSE(f.Player().GetButtonUp("Jump"));
    // An unknown action name reads as not pressed; callers need no check of their own before
    // asking.
    EXPECT_FALSE(f.Player().GetButton("No Such Action"));
}

// Press and release both arrive before the first update. Applying them together would leave the
// key up and lose the tap, so the release is held back: the first step reports the press, the
// second the release.
TEST(InputSystem, ATapBetweenTwoFramesStillReadsAsOnePress) {
    Frames f;
    f.input.HandleEvent(InputEvent::Key(KeyCode::Space, true));
    f.input.HandleEvent(InputEvent::Key(KeyCode::Space, false));
    f.Step();
    EXPECT_TRUE(f.Player().GetButtonDown("Jump"));
    f.Step();
    EXPECT_TRUE(f.Player().GetButtonUp("Jump"));
}

TEST(InputSystem, TwoKeysMakeAnAxis) {
    Frames f;
    struct Case {
        bool a, d;
        float axis;
    };
    // The cases run in sequence on one system, so each starts from the keys the previous one left.
    // Both keys held add up to -1 + 1 = 0. Some events repeat a state the key already has, such as
    // A going down again in the second case, and must not change the sum.
    for (const Case c : {Case{true, false, -1.0f}, Case{true, true, 0.0f}, Case{false, true, 1.0f}, Case{false, false, 0.0f}}) {
        f.input.HandleEvent(InputEvent::Key(KeyCode::A, c.a));
        f.input.HandleEvent(InputEvent::Key(KeyCode::D, c.d));
        f.Step();
        EXPECT_EQ(f.Player().GetAxis("Horizontal"), c.axis) << c.a << c.d;
    }
}

TEST(InputSystem, SeesADoublePressWithinTheConfiguredTime) {
    Frames f;
    // The key goes down, time moves on by aAfter, the result is read, and the release takes
    // another 0.05 s. Two presses in a row are therefore aAfter + 0.05 s apart. The release is
    // needed because a key that stays down makes no new press.
    auto press = [&](double aAfter) {
        f.input.HandleEvent(InputEvent::Key(KeyCode::J, true));
        f.Step(aAfter);
        const bool twice = f.Player().GetButtonDoublePressDown("Fire");
        f.input.HandleEvent(InputEvent::Key(KeyCode::J, false));
        f.Step(0.05);
        return twice;
    };
    // The presses are seen at 0.05, 0.20, 0.35, 0.50, 1.05 and 1.50 s. The third is only 0.15 s
    // after the second, but that one already completed a pair. The fifth comes 0.55 s after the
    // fourth, so it starts a new pair that the sixth misses. The test mapping sets no time, so the
    // default applies.
    EXPECT_FALSE(press(0.05));
    EXPECT_TRUE(press(0.1));  // 0.15 s after the first
    EXPECT_FALSE(press(0.1)); // a third press starts a new pair
    EXPECT_TRUE(press(0.1));
    EXPECT_FALSE(press(0.5));
    EXPECT_FALSE(press(0.4)); // 0.45 s after the one before: too slow
}

TEST(InputSystem, ConnectAndDisconnectRaiseEventsAndReuseIds) {
    Frames f;
    std::vector<std::string> seen;
    // Each entry holds the sign, name, controller id and the player's joystick count at the moment
    // of the call. The count shows that the player's list is already up to date when a handler
    // runs: it includes a pad being connected and leaves out one being disconnected.
    f.input.EventControllerConnected.Add([&](const ControllerStatusChanged& aStatus) {
        seen.push_back("+" + aStatus.name + std::to_string(aStatus.controllerId) + ":" + std::to_string(f.Player().JoystickCount()));
    });
    f.input.EventControllerDisconnected.Add([&](const ControllerStatusChanged& aStatus) {
        seen.push_back("-" + aStatus.name + std::to_string(aStatus.controllerId) + ":" + std::to_string(f.Player().JoystickCount()));
    });
    // The numbers 7, 9 and 11 identify devices in the events, while the ids in the log are handed
    // out by the system. Device 7 gets id 0 and device 9 gets id 1; once 7 is gone, device 11
    // takes over the free id 0. No step is needed for this.
    f.input.HandleEvent(InputEvent::GamepadConnect(7, "Pad", PadGuid(1)));
    f.input.HandleEvent(InputEvent::GamepadConnect(7, "Pad", PadGuid(1))); // the same device twice counts once
    f.input.HandleEvent(InputEvent::GamepadConnect(9, "Other", PadGuid(2)));
    f.input.HandleEvent(InputEvent::GamepadDisconnect(7));
    // A disconnect for a device that has already gone is ignored and raises no second event.
    f.input.HandleEvent(InputEvent::GamepadDisconnect(7));
    f.input.HandleEvent(InputEvent::GamepadConnect(11, "Third", PadGuid(3)));
    EXPECT_EQ(seen, (std::vector<std::string>{"+Pad0:1", "+Other1:2", "-Pad0:1", "+Third0:2"}));
    // The second pad keeps id 1 although the pad with id 0 left and was replaced, so an id held by
    // other code goes on meaning the same pad while it is connected.
    ASSERT_NE(f.Player().GetController(ControllerType::Joystick, 1), nullptr);
    EXPECT_EQ(f.Player().GetController(ControllerType::Joystick, 1)->HardwareTypeGuid(), PadGuid(2));
    // Id 0 now belongs to the third pad, which must have received the default joystick maps
    // although it took over a used id.
    EXPECT_NE(f.Player().GetFirstMapInCategory(ControllerType::Joystick, 0, "Infantry"), nullptr);
}

TEST(InputSystem, TheLastActiveControllerFollowsUse) {
    Frames f;
    f.Step();
    EXPECT_EQ(f.Player().LastActiveController(), nullptr);
    // Connection and first button press go in before the same update; the press must not be lost
    // because the pad is new.
    f.input.HandleEvent(InputEvent::GamepadConnect(3, "Pad", PadGuid(1)));
    f.input.HandleEvent(InputEvent::GamepadButton(3, static_cast<int>(GamepadButton::A), true));
    f.Step();
    EXPECT_EQ(f.Player().LastActiveControllerType(), ControllerType::Joystick);
    EXPECT_TRUE(f.Player().GetButtonDown("Jump"));

    Controller* touch = f.input.FindCustomController("TouchControls");
    ASSERT_NE(touch, nullptr);
    // The event is raised inside Update before the actions are read, so a value set by the handler
    // counts in that same frame. The handler stays registered and sets -0.8 again on the later
    // steps too.
    f.input.EventInputSourceUpdate.Add([&] { touch->SetAxisValue(0, -0.8f); });
    f.Step();
    EXPECT_EQ(f.Player().LastActiveControllerType(), ControllerType::Custom);
    EXPECT_FLOAT_EQ(f.Player().GetAxis("Horizontal"), -0.8f);

    // The touch controller still holds its axis at -0.8 in this step, yet the new key press makes
    // the keyboard the last active controller. An unchanged value does not keep a controller in
    // front.
    f.input.HandleEvent(InputEvent::Key(KeyCode::Return, true));
    f.Step();
    EXPECT_EQ(f.Player().LastActiveControllerType(), ControllerType::Keyboard);
    EXPECT_TRUE(f.Player().GetAnyButtonDown());
    // Return is still held here. Switching the keyboard off makes its actions read as released
    // without a key-up event.
    f.Player().SetKeyboardEnabled(false);
    f.Step();
    EXPECT_FALSE(f.Player().GetButton("Select"));
}

TEST(InputSystem, GamepadSticksHaveADeadZoneAndInvert) {
    Frames f;
    f.input.HandleEvent(InputEvent::GamepadConnect(1, "Pad", PadGuid(1)));
    f.input.HandleEvent(InputEvent::GamepadAxis(1, static_cast<int>(GamepadAxis::LeftX), 0.1f));
    f.Step();
    EXPECT_EQ(f.Player().GetAxis("Horizontal"), 0.0f);
    // The value left after the dead zone is stretched back over the full range, so there is no
    // jump at the edge. With a dead zone of 0.2, which these numbers fit, 0.6 becomes (0.6 - 0.2)
    // / 0.8 = 0.5.
    f.input.HandleEvent(InputEvent::GamepadAxis(1, static_cast<int>(GamepadAxis::LeftX), 0.6f));
    f.Step();
    EXPECT_FLOAT_EQ(f.Player().GetAxis("Horizontal"), 0.5f);
    ControllerMap* map = f.Player().GetFirstMapInCategory(ControllerType::Joystick, 0, "Infantry");
    ASSERT_NE(map, nullptr);
    // Index 0 is the "Left Stick X" binding, so this relies on the order of the joystick bindings
    // in the test mapping. The map is the live one: the change shows at the next step, with the
    // stick unmoved.
    map->MutableBindings()[0].invert = true;
    f.Step();
    EXPECT_FLOAT_EQ(f.Player().GetAxis("Horizontal"), -0.5f);
    f.input.HandleEvent(InputEvent::GamepadAxis(1, static_cast<int>(GamepadAxis::RightTrigger), 0.9f));
    f.Step();
    EXPECT_TRUE(f.Player().GetButtonDown("Fire")); // a half axis read as a button
}

TEST(InputSystem, MapsSwitchByCategory) {
    Frames f;
    f.input.HandleEvent(InputEvent::Key(KeyCode::Return, true));
    f.input.HandleEvent(InputEvent::Key(KeyCode::Space, true));
    // Without a controller type the call covers the category on the player's controllers in
    // general; the later call names the keyboard alone. Return is held throughout, so once its map
    // is back, Select reads as pressed without a new key event.
    f.Player().SetMapsEnabled(false, "UI");
    f.Step();
    EXPECT_FALSE(f.Player().GetButton("Select"));
    EXPECT_TRUE(f.Player().GetButton("Jump"));
    f.Player().SetMapsEnabled(true, ControllerType::Keyboard, "UI");
    f.Step();
    EXPECT_TRUE(f.Player().GetButton("Select"));
}

TEST(InputSystem, TouchesKeepTheirIdsThroughTheirPhases) {
    Frames f;
    // Finger 5 stays down while finger 8 taps within one frame. The tap is spread over two
    // updates, Began and then Ended, so code that looks once per frame sees both.
    f.input.HandleEvent(InputEvent::Touch(InputEvent::Kind::TouchDown, 5, 100, 200));
    f.input.HandleEvent(InputEvent::Touch(InputEvent::Kind::TouchDown, 8, 10, 20));
    f.input.HandleEvent(InputEvent::Touch(InputEvent::Kind::TouchUp, 8, 10, 20)); // a tap inside one frame
    f.Step();
    ASSERT_EQ(f.input.TouchCount(), 2);
    EXPECT_EQ(f.input.FindTouch(5)->phase, TouchPhase::Began);
    EXPECT_EQ(f.input.FindTouch(8)->phase, TouchPhase::Began);
    f.input.HandleEvent(InputEvent::Touch(InputEvent::Kind::TouchMove, 5, 130, 190));
    f.Step();
    ASSERT_NE(f.input.FindTouch(5), nullptr);
    EXPECT_EQ(f.input.FindTouch(5)->phase, TouchPhase::Moved);
    // The delta runs from the previous position to the new one: 130 - 100 = 30 and 190 - 200 =
    // -10.
    EXPECT_EQ(f.input.FindTouch(5)->delta, (Vec2{30.0f, -10.0f}));
    EXPECT_EQ(f.input.FindTouch(8)->phase, TouchPhase::Ended);
    const auto pointers = f.input.Pointers();
    ASSERT_EQ(pointers.size(), 2u); // no mouse yet
    EXPECT_EQ(pointers[0].id, 5);
    EXPECT_TRUE(pointers[0].down);
    EXPECT_EQ(pointers[0].position, (Vec2{130.0f, 190.0f}));
    // A lifted finger stays in the pointer list for one frame with ended set and down cleared,
    // which gives its reader a chance to handle the release.
    EXPECT_TRUE(pointers[1].ended);
    EXPECT_FALSE(pointers[1].down);
    // The ended touch is dropped at this step, and finger 5, which had no event, turns Stationary.
    // A canceled touch also lasts exactly one frame, as the last steps show.
    f.Step();
    EXPECT_EQ(f.input.TouchCount(), 1);
    EXPECT_EQ(f.input.FindTouch(5)->phase, TouchPhase::Stationary);
    f.input.HandleEvent(InputEvent::Touch(InputEvent::Kind::TouchCancel, 5, 130, 190));
    f.Step();
    EXPECT_EQ(f.input.FindTouch(5)->phase, TouchPhase::Canceled);
    f.Step();
    EXPECT_EQ(f.input.TouchCount(), 0);
}

TEST(InputSystem, CustomControllersCanBePulledThroughCallbacks) {
    Frames f;
    Controller* touch = f.input.FindCustomController("TouchControls");
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(touch->AxisCount(), 2);
    EXPECT_EQ(touch->ButtonCount(), 3);
    bool jump = false;
    // The system calls these during the update with the index of each element, so the controller
    // is polled and nobody has to push values. The button callback holds jump by reference, so
    // changing the variable is enough for the next step.
    touch->SetInputUpdateCallbacks([](int aAxis) { return aAxis == 0 ? 0.5f : 0.0f; }, [&](int aButton) { return aButton == 0 && jump; });
    f.Step();
    EXPECT_FLOAT_EQ(f.Player().GetAxis("Horizontal"), 0.5f);
    jump = true;
    f.Step();
    EXPECT_TRUE(f.Player().GetButtonDown("Jump"));
}

TEST(InputSystem, MouseButtonsAndPointerReachTheGame) {
    Frames f;
    f.input.HandleEvent(InputEvent::MouseMove(40, 50));
    f.input.HandleEvent(InputEvent::MouseButton(0, true));
    f.Step();
    EXPECT_TRUE(f.input.GetMouseButtonDown(0));
    EXPECT_TRUE(f.Player().GetButtonDown("Fire"));
    EXPECT_EQ(f.input.MousePosition(), (Vec2{40.0f, 50.0f}));
    f.input.HandleEvent(InputEvent::MouseMove(44, 47));
    f.Step();
    const auto pointers = f.input.Pointers();
    ASSERT_EQ(pointers.size(), 1u);
    EXPECT_EQ(pointers[0].id, PointerState::kMouseId);
    // The first move put the mouse at (40, 50), so the delta is 44 - 40 = 4 and 47 - 50 = -3. The
    // button had no further event and still counts as down.
    EXPECT_EQ(pointers[0].delta, (Vec2{4.0f, -3.0f}));
    EXPECT_TRUE(pointers[0].down);
    EXPECT_EQ(f.Player().LastActiveControllerType(), ControllerType::Mouse);
}

TEST(InputSystem, ACaptureHidesActionsAndPointersUntilTheHeldOnesAreReleased) {
    Frames f;
    // The move makes the mouse known as a pointer before the capture starts. Without it, an empty
    // pointer list later on would prove nothing about the capture.
    f.input.HandleEvent(InputEvent::MouseMove(40, 50));
    f.Step();
    f.input.SetCaptured(true);
    // Pressed while captured: the raw mouse sees it, the game and the UI do not.
    f.input.HandleEvent(InputEvent::MouseButton(0, true));
    f.input.HandleEvent(InputEvent::Key(KeyCode::Space, true));
    f.input.HandleEvent(InputEvent::Touch(InputEvent::Kind::TouchDown, 3, 10, 20));
    f.Step();
    EXPECT_TRUE(f.input.GetMouseButtonDown(0));
    EXPECT_EQ(f.input.TouchCount(), 1);
    EXPECT_FALSE(f.Player().GetButtonDown("Fire"));
    EXPECT_FALSE(f.Player().GetButton("Jump"));
    EXPECT_FALSE(f.Player().GetAnyButton());
    EXPECT_FALSE(f.Player().GetAnyButtonDown());
    EXPECT_TRUE(f.input.Pointers().empty());
    // The capture ends while both are held: they stay hidden until they come up.
    f.input.SetCaptured(false);
    f.Step();
    EXPECT_TRUE(f.Player().GetButton("Jump")) << "actions read again at once";
    EXPECT_TRUE(f.input.Pointers().empty()) << "the held mouse and finger stay hidden";
    // Mouse and finger are let go in the same frame. The mouse returns as a pointer that is up,
    // listed before the touch, and the finger appears once as ended. At the next step the touch is
    // gone and only the mouse remains.
    f.input.HandleEvent(InputEvent::MouseButton(0, false));
    f.input.HandleEvent(InputEvent::Touch(InputEvent::Kind::TouchUp, 3, 10, 20));
    f.Step();
    auto pointers = f.input.Pointers();
    ASSERT_EQ(pointers.size(), 2u) << "released: back, up";
    EXPECT_FALSE(pointers[0].down);
    EXPECT_TRUE(pointers[1].ended);
    f.input.HandleEvent(InputEvent::MouseButton(0, true));
    f.Step();
    pointers = f.input.Pointers();
    ASSERT_EQ(pointers.size(), 1u);
    EXPECT_TRUE(pointers[0].down) << "a new press counts";
}

TEST(InputConfig, SkipsFaultyEntriesWithWarnings) {
    ScopedLogCapture log;
    // One action and one map survive. The second "Jump" is a duplicate, "Odd" has an unknown type
    // and "Lost" an unknown category. Of the three keyboard bindings, one names an unknown action
    // and one an unknown pole. The "Default" category is accepted although this text declares no
    // categories.
    const auto config = InputConfig::FromJsonText(R"({
        "actions": [{"name": "Jump"}, {"name": "Jump"}, {"name": "Odd", "type": "Trigger"}, {"name": "Lost", "category": "Nowhere"}],
        "defaultMaps": [{"controller": "Toaster"}, {"controller": "Keyboard", "category": "Default",
                          "bindings": [{"action": "Jump", "element": "Space"}, {"action": "Fly", "element": "F"}, {"action": "Jump", "element": "Space", "pole": "Up"}]}]
    })",
                                                  "faulty.json");
    ASSERT_EQ(config.actions.size(), 1u);
    ASSERT_EQ(config.defaultMaps.size(), 1u);
    EXPECT_EQ(config.defaultMaps[0].bindings.size(), 1u);
    EXPECT_TRUE(log.Contains("Toaster"));
    EXPECT_TRUE(log.Contains("`Fly`"));
    EXPECT_TRUE(log.Contains("faulty.json"));
    // Text that is not valid JSON gives an empty configuration and a warning naming the source,
    // not an exception.
    EXPECT_TRUE(InputConfig::FromJsonText("[1, 2", "broken.json").actions.empty());
    EXPECT_TRUE(log.Contains("broken.json"));
}

TEST(KeyCode, NamesRoundTrip) {
    // Going over the full key list catches a key without a name as well as two keys that share
    // one, since the second would come back as the first.
    for (KeyCode key : AllKeyCodes()) {
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(key)), key) << KeyCodeName(key);
    }
    EXPECT_EQ(KeyCodeFromName("LeftShift"), KeyCode::LeftShift);
    EXPECT_EQ(KeyCodeFromName("Left Shift"), KeyCode::LeftShift);
    EXPECT_FALSE(KeyCodeFromName("Hyper").has_value());
}

TEST(InputConfig, TheGamesMappingLoadsWithoutWarnings) {
    ScopedLogCapture log;
    InputSystem input;
    input.Configure(InputConfig::LoadFile(Testing::SourceDir() + "/data/Input/InputConfig.json"));
    // The capture starts before loading, so a complaint about a faulty entry ends up here and
    // fails the test with its own text.
    for (const LogEntry& entry : log.Entries())
        ADD_FAILURE() << entry.text;
    // Actions are looked up by these exact strings, so renaming one in the data file has to be
    // matched here.
    for (const char* action : {"Horizontal", "Vertical", "Aim Horizontal", "Aim Vertical", "Move Left",   "Move Right", "Jump",  "Fire",
                               "Reload",     "Activate", "Next Weapon",    "Prev Weapon",  "Elimination", "Up",         "Right", "Down",
                               "Left",       "Select",   "Back",           "Menu",         "Left Tab",    "Right Tab"}) {
        EXPECT_NE(input.Config().FindAction(action), nullptr) << action;
    }
    ASSERT_NE(input.Config().FindMapCategory("Infantry"), nullptr);
    EXPECT_TRUE(input.Config().FindMapCategory("Infantry")->userAssignable);
    EXPECT_NE(input.Config().FindActionCategory("Infantry"), nullptr);
    EXPECT_NE(input.FindCustomController("TouchControls"), nullptr);
    // A wheel turn of -1 must read as a button press, through a binding that takes one direction
    // of an axis.
    input.HandleEvent(InputEvent::MouseWheel(-1.0f));
    input.Update(0.1);
    EXPECT_TRUE(input.Player().GetButtonDown("Prev Weapon"));
}
