/*
 * Follows typed text into the InputSystem from its two sources, script lines and SDL window
 * events. Both end as characters that Update hands to one frame, with editing keys carried as
 * control characters in the same string.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>

#include "platform/core/LogSink.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SdlInputBridge.h"
#include "tests/platform/input/InputTestConfig.h"

using namespace Platform;

namespace {

TEST(TypedText, TheScriptTypesTextWithItsEscapes) {
    const struct {
        const char* line;
        std::string typed;
    } cases[] = {
        {R"(4 type "-help\n")", "-help\n"},
        {R"(4 type "a b\tc\bd")", "a b\tc\bd"},
        {R"(4 type "say \"hi\" \\ there")", "say \"hi\" \\ there"},
        {R"(4 type "")", ""},
        {R"(4 type "►")", "\u25BA"},
        {R"(4   type   "x"   # a comment)", "x"},
    };
    for (const auto& c : cases) {
        const InputScript script = InputScript::Parse(c.line, "typed.script");
        ASSERT_EQ(script.Steps().size(), 1u) << c.line;
        EXPECT_EQ(script.Steps()[0].frame, 4);
        EXPECT_EQ(script.Steps()[0].event.kind, InputEvent::Kind::Text);
        EXPECT_EQ(script.Steps()[0].event.name, c.typed) << c.line;
    }
}

TEST(TypedText, AMalformedTypeLineIsSkippedWithAWarning) {
    ScopedLogCapture log;
    // Each line breaks one rule: an unknown escape, a missing closing quote, no quotes, and extra
    // text after the closing quote. None leaves a step behind.
    const InputScript script = InputScript::Parse("1 type \"\\q\"\n2 type \"open\n3 type bare\n4 type \"a\" b\n", "bad.script");
    EXPECT_TRUE(script.Empty());
    EXPECT_EQ(log.Count("bad.script:"), 4);
}

TEST(TypedText, AFrameTakesWhatWasTypedSinceTheLastUpdateOnly) {
    InputSystem input;
    input.Configure(TestInputConfig());
    input.HandleEvent(InputEvent::Text("ab"));
    // Backspace is passed on as a character and does not shorten the pending text; applying it is
    // left to the reader.
    input.HandleEvent(InputEvent::Text("\b"));
    EXPECT_EQ(input.TypedText(), "");
    input.Update(0.1);
    EXPECT_EQ(input.TypedText(), "ab\b");
    input.Update(0.2);
    EXPECT_EQ(input.TypedText(), "");
}

TEST(TypedText, TheWindowsTextAndEditingKeysBecomeTypedCharacters) {
    InputSystem input;
    input.Configure(TestInputConfig());
    SdlInputBridge bridge(input);
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The two bytes after the "h" are one accented letter in UTF-8 and must come through unsplit.
    std::strcpy(event.text.text, "h\xC3\xA9");
    EXPECT_TRUE(bridge.Handle(event, 640, 360));
    // Three of these keys send no text event, so their key-down supplies the character. The letter
    // key adds nothing, as letters arrive through SDL_TEXTINPUT and would otherwise be typed
    // twice.
    for (const SDL_Keycode key : {SDLK_BACKSPACE, SDLK_TAB, SDLK_RETURN, SDLK_a}) {
        event = {};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        bridge.Handle(event, 640, 360);
    }
    event = {};
    event.type = SDL_KEYUP; // releases type nothing
    event.key.keysym.sym = SDLK_RETURN;
    bridge.Handle(event, 640, 360);
    input.Update(0.1);
    EXPECT_EQ(input.TypedText(), "h\xC3\xA9\b\t\n");
}

} // namespace
