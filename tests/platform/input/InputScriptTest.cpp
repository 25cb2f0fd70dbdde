/*
 * Tests two sources of InputEvents. InputScript parses text lines of a frame number and a command,
 * and EventsAt returns the events due in a frame, which the caller passes to the InputSystem
 * before its Update. Clicks and taps on named widgets also need a locator that turns the name into
 * a position. SdlInputBridge turns SDL events into input directly, converting window coordinates
 * to ones that grow upwards.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/core/LogSink.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SdlInputBridge.h"
#include "tests/platform/input/InputTestConfig.h"

using namespace Platform;
using Kind = InputEvent::Kind;

TEST(InputScript, ReadsEveryCommandByFrame) {
    // Lines needn't be in frame order, names with spaces need quotes, and "#" starts a comment
    // anywhere on a line. Of the 16 commands one is faulty, which gives the 15 steps.
    const auto script = InputScript::Parse(R"(
        # a comment line
        3 key up Space
        0 connect 1 "Wireless Pad" 0300000000000000000000000000ff00
        3 key down Left Shift
        3 key down LeftShift   # trailing comment
        10 mouse move 320 180
        10 mouse down right
        12 wheel -1
        20 touch down 1 100 200
        21 touch move 1 120 200
        22 touch up 1
        23 touch cancel 2
        30 pad 1 button down LeftShoulder
        31 pad 1 button up "Left Stick"
        32 pad 1 axis LeftY 0.8
        32 pad 1 axis "Right Trigger" 3
        40 disconnect 1
    )",
                                           "test.script");
    EXPECT_EQ(script.Steps().size(), 15u);
    const auto frame3 = script.EventsAt(3);
    ASSERT_EQ(frame3.size(), 2u); // "key down Left Shift" has a word too many
    // Events of one frame keep the order of their lines.
    EXPECT_EQ(frame3[0].kind, Kind::KeyUp);
    EXPECT_EQ(frame3[1].key, KeyCode::LeftShift);
    const auto connect = script.EventsAt(0);
    ASSERT_EQ(connect.size(), 1u);
    EXPECT_EQ(connect[0].name, "Wireless Pad");
    // The 32 hex digits are read as 16 bytes from left to right, so the closing "ff00" lands in
    // bytes 14 and 15.
    EXPECT_EQ(connect[0].guid.bytes[15], 0x00);
    EXPECT_EQ(connect[0].guid.bytes[14], 0xff);
    EXPECT_EQ(script.EventsAt(10)[1].button, 1);
    EXPECT_EQ(script.EventsAt(30)[0].button, static_cast<int>(GamepadButton::LeftShoulder));
    EXPECT_EQ(script.EventsAt(31)[0].button, static_cast<int>(GamepadButton::LeftStick));
    EXPECT_EQ(script.EventsAt(32)[0].axis, static_cast<int>(GamepadAxis::LeftY));
    // The script asks for 3, and the axis value is limited to 1.
    EXPECT_EQ(script.EventsAt(32)[1].value, 1.0f);
    EXPECT_EQ(script.EventsAt(23)[0].kind, Kind::TouchCancel);
    // A frame with no line gives an empty list, so callers can ask for every frame.
    EXPECT_TRUE(script.EventsAt(5).empty());
}

TEST(InputScript, SkipsFaultyLinesNamingThem) {
    ScopedLogCapture log;
    const auto script = InputScript::Parse(
        "1 key down Hyper\n-2 key down A\nx key down A\n3 touch down 1 ten 2\n4 pad 1 button down Z\n5 key down A\n", "bad.script");
    // A faulty line costs only itself: five of the six are dropped, for an unknown key, a negative
    // frame, a frame that is no number, a coordinate that is no number and an unknown button.
    EXPECT_EQ(script.Steps().size(), 1u);
    EXPECT_EQ(log.Count("bad.script:"), 5);
    // The number after the name is the line, not the frame: the fourth line is the one for frame
    // 3.
    EXPECT_TRUE(log.Contains("bad.script:4"));
    // A file that can't be read gives an empty script instead of an error.
    EXPECT_TRUE(InputScript::LoadFile("/nonexistent/input.script").Empty());
}

TEST(InputScript, AFaultyLineIsQuotedWithItsControlCharactersEscaped) {
    // The script text below is split into two literals because a hex escape takes in every hex
    // digit that follows; joined up, the "d" of "down" would become part of \x07.
    ScopedLogCapture log;
    (void)InputScript::Parse("1 key \x1b[2J\x07"
                             "down\r A\n",
                             "odd.script");
    ASSERT_EQ(log.Entries().size(), 1u);
    // Control characters appear as visible escapes, so the quoted line can't clear a terminal or
    // break the log entry.
    EXPECT_NE(log.Entries()[0].text.find("`1 key \\x1b[2J\\x07down\\r A`"), std::string::npos) << log.Entries()[0].text;
}

TEST(InputScript, AScriptedGamepadDrivesThePlayer) {
    InputSystem input;
    input.Configure(TestInputConfig());
    const auto script = InputScript::Parse("0 connect 4 Pad\n1 pad 4 button down A\n2 pad 4 button up A\n3 disconnect 4\n", "pad.script");
    std::vector<bool> jumps;
    int connects = 0;
    int disconnects = 0;
    input.EventControllerConnected.Add([&](const ControllerStatusChanged&) { ++connects; });
    input.EventControllerDisconnected.Add([&](const ControllerStatusChanged&) { ++disconnects; });
    for (int frame = 0; frame < 4; ++frame) {
        // Events go in before Update, which is why the press scripted for frame 1 reads as pressed
        // in frame 1.
        for (const InputEvent& event : script.EventsAt(frame))
            input.HandleEvent(event);
        input.Update(frame / 60.0);
        jumps.push_back(input.Player().GetButtonDown("Jump"));
    }
    // GetButtonDown reports the moment of pressing; the release in frame 2 gives false.
    EXPECT_EQ(jumps, (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(connects, 1);
    EXPECT_EQ(disconnects, 1);
    EXPECT_EQ(input.Player().JoystickCount(), 0);
}

TEST(SdlInputBridge, TranslatesKeysMouseAndFingers) {
    InputSystem input;
    input.Configure(TestInputConfig());
    SdlInputBridge bridge(input);
    // The event is cleared between uses, as SDL_Event is a union and fields of the previous type
    // would otherwise show through.
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = SDL_SCANCODE_SPACE;
    // The last two arguments are the window size, needed to convert positions.
    EXPECT_TRUE(bridge.Handle(event, 640, 360));
    event = {};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = 10;
    event.motion.y = 60;
    bridge.Handle(event, 640, 360);
    event = {};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_RIGHT;
    event.button.x = 10;
    event.button.y = 60;
    bridge.Handle(event, 640, 360);
    event = {};
    event.type = SDL_FINGERDOWN;
    event.tfinger.fingerId = 77;
    event.tfinger.x = 0.5f;
    event.tfinger.y = 0.25f;
    bridge.Handle(event, 640, 360);
    event = {};
    event.type = SDL_MOUSEBUTTONDOWN; // the copy SDL makes of a finger press is ignored
    event.button.which = SDL_TOUCH_MOUSEID;
    event.button.button = SDL_BUTTON_LEFT;
    bridge.Handle(event, 640, 360);
    event = {};
    event.type = SDL_WINDOWEVENT;
    // False tells the caller that the event was not input.
    EXPECT_FALSE(bridge.Handle(event, 640, 360));
    // A single Update takes in everything handled above.
    input.Update(0.1);
    EXPECT_TRUE(input.Player().GetButtonDown("Jump"));
    // SDL counts y from the top, the input system from the bottom: 360 - 60 = 300.
    EXPECT_EQ(input.MousePosition(), (Vec2{10.0f, 300.0f}));
    EXPECT_TRUE(input.GetMouseButton(1));
    EXPECT_FALSE(input.GetMouseButton(0));
    ASSERT_NE(input.FindTouch(77), nullptr);
    // Finger positions are fractions of the window: 0.5 * 640 = 320, and (1 - 0.25) * 360 = 270
    // from the bottom.
    EXPECT_EQ(input.FindTouch(77)->position, (Vec2{320.0f, 270.0f}));
}

TEST(InputScript, ClicksAndTapsPressTheCentreOfTheNamedWidgetForOneFrame) {
    const auto script = InputScript::Parse("5 click Accept\n9 tap \"Play Button\"\n", "named.script");
    // Each click or tap becomes two steps, a press in its own frame and a release in the next.
    EXPECT_EQ(script.Steps().size(), 4u);
    std::vector<std::string> asked;
    // Notes each name it is asked for, so the number of lookups can be checked at the end.
    const InputScript::WidgetLocator locate = [&asked](const std::string& aName) -> std::optional<Vec2> {
        asked.push_back(aName);
        return aName == "Accept" ? Vec2(320.0f, 100.0f) : Vec2(40.0f, 60.0f);
    };
    struct Case {
        int64_t frame;
        std::vector<Kind> kinds;
        float x, y;
    };
    const Case cases[] = {
        {5, {Kind::MouseMove, Kind::MouseButtonDown}, 320.0f, 100.0f},
        {6, {Kind::MouseButtonUp}, 320.0f, 100.0f},
        {9, {Kind::TouchDown}, 40.0f, 60.0f},
        {10, {Kind::TouchUp}, 40.0f, 60.0f},
    };
    // The frames are asked for in rising order, because a release uses the position found by its
    // press.
    for (const Case& c : cases) {
        const auto events = script.EventsAt(c.frame, locate);
        ASSERT_EQ(events.size(), c.kinds.size()) << "frame " << c.frame;
        for (size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(events[i].kind, c.kinds[i]) << "frame " << c.frame;
            EXPECT_EQ(events[i].x, c.x);
            EXPECT_EQ(events[i].y, c.y);
        }
        // Touch events must carry id 1; for mouse events the expression falls back to 1 and the
        // check passes.
        EXPECT_EQ(events.back().kind == Kind::TouchDown || events.back().kind == Kind::TouchUp ? events.back().touchId : 1, 1);
    }
    // The widget is looked up once per press; the release goes where the press went.
    EXPECT_EQ(asked, (std::vector<std::string>{"Accept", "Play Button"}));
}

TEST(InputScript, AClickOnAWidgetThatIsNotThereWarnsAndPressesNothing) {
    const auto script = InputScript::Parse("3 click Missing\n", "missing.script");
    ScopedLogCapture log;
    const InputScript::WidgetLocator none = [](const std::string&) -> std::optional<Vec2> { return std::nullopt; };
    // The warning comes from looking up the press, not from parsing, so the script itself loads
    // without complaint.
    EXPECT_TRUE(script.EventsAt(3, none).empty());
    EXPECT_TRUE(script.EventsAt(4, none).empty()); // no release without its press
    EXPECT_EQ(log.Count("no active widget is named `Missing`"), 1);
    // Without a locator (a run with no UI) the click is skipped the same way.
    EXPECT_TRUE(script.EventsAt(3).empty());
    // The capture is still the same one, so the count is 1 from before plus 1 for this call.
    EXPECT_EQ(log.Count("no active widget is named `Missing`"), 2);
}

TEST(InputScript, AClickNeedsExactlyOneWidgetName) {
    ScopedLogCapture log;
    // One line lacks a name and the other has two words. A name such as "Play Button" has to be
    // quoted to count as one.
    const auto script = InputScript::Parse("1 click\n2 tap a b\n", "short.script");
    EXPECT_TRUE(script.Steps().empty());
    EXPECT_EQ(log.Count("short.script:"), 2);
}
