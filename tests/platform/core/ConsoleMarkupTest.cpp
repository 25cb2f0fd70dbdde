/*
 * Checks how colour and style tags in log text reach the console: left in place, removed, or
 * turned into ANSI escape codes. The table tests pass literal strings through one rendering call
 * per mode and compare the whole result, escape bytes included. The last test goes through the log
 * sink instead, whose markup choice is static state, so it is set before the capture and returned
 * to unset at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/ConsoleMarkup.h"
#include "platform/core/LogSink.h"

using Platform::ConsoleMarkup;
using Platform::RenderConsoleMarkup;

TEST(ConsoleMarkup, StrippingRemovesTheMarkupTagsAndKeepsTextThatOnlyLooksLikeOne) {
    const struct {
        const char* text;
        const char* stripped;
    } cases[] = {
        {"<color=#6b854a>Game</color> ► Lobby shown", "Game ► Lobby shown"},
        {"<b><color=#f4c560><size=14>★ </size></color></b><size=14><b><color=#785814>S</color> ► M</b></size>", "★ S ► M"},
        {"<i>tilted</i> <u>under</u> <color=\"red\">quoted</color>", "tilted under quoted"},
        {"a < b > c, <none>, <colour=red>, <b", "a < b > c, <none>, <colour=red>, <b"},
        {"</color=x> stays, </b> goes", "</color=x> stays,  goes"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RenderConsoleMarkup(c.text, ConsoleMarkup::Strip), c.stripped) << c.text;
        EXPECT_EQ(RenderConsoleMarkup(c.text, ConsoleMarkup::Keep), c.text);
    }
}

// Foreground colours use the 256-colour palette. #6b854a is nearest to levels 1, 2, 1 of the 6x6x6
// cube, giving 16 + 36 + 12 + 1 = 65. #666666 is 102 per channel, closer to the grey ramp's 98
// (index 241) than to the cube's 95. Code 39 restores the default foreground.
TEST(ConsoleMarkup, AnsiGivesTheNearestPaletteColourAndDropsTheOtherTags) {
    const struct {
        const char* text;
        const char* ansi;
    } cases[] = {
        {"<color=#6b854a>Game</color> ► M", "\x1b[38;5;65mGame\x1b[39m ► M"},
        {"<color=#666666>grey</color>", "\x1b[38;5;241mgrey\x1b[39m"},
        {"<b><color=#F00>red</color></b>", "\x1b[38;5;196mred\x1b[39m"},
        {"<color=white>w</color>", "\x1b[38;5;231mw\x1b[39m"},
        // A closing tag returns to the colour around it; an open one is closed at the end.
        {"<color=#ff0000>a<color=#0000ff>b</color>c", "\x1b[38;5;196ma\x1b[38;5;21mb\x1b[38;5;196mc\x1b[39m"},
        // An unknown colour keeps the one around it, and its closing tag still balances.
        {"<color=#ff0000>a<color=#zz>b</color>c</color>", "\x1b[38;5;196ma\x1b[38;5;196mb\x1b[38;5;196mc\x1b[39m"},
        {"</color>stray close", "stray close"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RenderConsoleMarkup(c.text, ConsoleMarkup::Ansi), c.ansi) << c.text;
}

TEST(ConsoleMarkup, NamesParse) {
    EXPECT_EQ(Platform::ParseConsoleMarkup("keep"), ConsoleMarkup::Keep);
    EXPECT_EQ(Platform::ParseConsoleMarkup("strip"), ConsoleMarkup::Strip);
    EXPECT_EQ(Platform::ParseConsoleMarkup("ansi"), ConsoleMarkup::Ansi);
    EXPECT_FALSE(Platform::ParseConsoleMarkup("ANSI").has_value());
    EXPECT_FALSE(Platform::ParseConsoleMarkup("").has_value());
}

// The console's rendering is the console's own: listeners get the text as it was written.
TEST(ConsoleMarkup, ListenersGetTheTextWithItsMarkupWhateverTheConsoleShows) {
    for (const ConsoleMarkup markup : {ConsoleMarkup::Strip, ConsoleMarkup::Ansi}) {
        Platform::LogSink::SetConsoleMarkup(markup);
        Platform::ScopedLogCapture log(false);
        Platform::LogSink::Write(Platform::LogSeverity::Info, "<color=#6b854a>Game</color> ► shown");
        // Stops the test here if nothing was captured, since the next line indexes the first
        // entry.
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].text, "<color=#6b854a>Game</color> ► shown");
    }
    Platform::LogSink::SetConsoleMarkup(std::nullopt);
}
