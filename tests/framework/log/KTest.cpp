/*
 * Checks the exact text, severity and filtering of the logger's game, important and editor forms
 * by capturing what reaches the log sink. A message passes the enabled switch first, then the
 * verbosity of its group, and is then composed with its prefix, sender, colour and star, with tags
 * stripped if asked. Forced forms and asserts skip the verbosity but not the enabled switch. The
 * settings are static and shared by all calls, so the fixture puts them back after each test.
 */
#include <gtest/gtest.h>

#include "framework/log/K.h"
#include "platform/core/LogSink.h"
#include "tests/support/FreshStateTest.h"

using Kelmont::K;
using Platform::LogSeverity;
using Platform::ScopedLogCapture;

namespace {

// The space after the star sits inside the tags, so it remains as the separator when the tags are
// stripped.
const std::string kStar = "<b><color=#f4c560><size=14>\u2605 </size></color></b>";

// Restores the logger's settings after every test.
class KTest : public ::Testing::FreshStateTest {
protected:
    // The break counter lives outside the fixture and the tests compare absolute numbers, so it
    // has to start at zero.
    void SetUp() override { Platform::LogSink::ResetDebugBreakCount(); }
    void TearDown() override {
        // Settings are restored here and not at the end of a test, because a failed ASSERT leaves
        // the test body early.
        K::verbosity = Verbosity::Normal;
        K::editorVerbosity = Verbosity::Normal;
        K::enabled = true;
        K::stripHtmlTags = false;
    }
};

} // namespace

TEST_F(KTest, HighImportanceWritesTheStarAndTheImportantSenderColour) {
    ScopedLogCapture log;
    K::Important::High("M", "S");
    ASSERT_EQ(log.Entries().size(), 1u);
    // The size and bold tags enclose sender, arrow and message together, while the colour covers
    // the sender alone.
    EXPECT_EQ(log.Entries()[0].text, kStar + "<size=14><b><color=#785814>S</color> \u25BA M</b></size>");
    EXPECT_EQ(log.Entries()[0].severity, LogSeverity::Info);
}

TEST_F(KTest, StrippedHighImportanceKeepsStarSenderArrowAndMessage) {
    K::stripHtmlTags = true;
    ScopedLogCapture log;
    K::Important::High("M", "S");
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].text, "\u2605 S \u25BA M");
}

TEST_F(KTest, ComposesEachFormAsSpecified) {
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string expected;
        LogSeverity severity;
    };
    // The optional arguments are sender, context and colour, in that order. A colour gives the
    // same tag with or without its hash sign, and an empty one gives no tag. A null message still
    // writes the sender and the arrow, with nothing after them.
    const std::vector<Case> cases = {
        {"plain log", [] { K::Log("M"); }, "M", LogSeverity::Info},
        {"log with sender", [] { K::Log("M", "S"); }, "<color=#6b854a>S</color> \u25BA M", LogSeverity::Info},
        {"colour with hash", [] { K::Log("M", {}, nullptr, "#ff0000"); }, "<color=#ff0000>M</color>", LogSeverity::Info},
        {"colour without hash", [] { K::Log("M", {}, nullptr, "ff0000"); }, "<color=#ff0000>M</color>", LogSeverity::Info},
        {"empty colour", [] { K::Log("M", {}, nullptr, ""); }, "M", LogSeverity::Info},
        {"important", [] { K::Important::Log("M", "S"); }, kStar + "<b><color=#785814>S</color> \u25BA M</b>", LogSeverity::Info},
        {"important with colour", [] { K::Important::Log("M", {}, nullptr, "123456"); }, kStar + "<b><color=#123456>M</color></b>",
         LogSeverity::Info},
        {"warning", [] { K::Warning("M", "S"); }, "<color=#6b854a>S</color> \u25BA M", LogSeverity::Warning},
        {"error", [] { K::Error("M"); }, "M", LogSeverity::Error},
        {"editor warning", [] { K::Editor::Warning("M", "S"); }, "[Editor] <color=#6b854a>S</color> \u25BA M", LogSeverity::Warning},
        {"editor error", [] { K::Editor::Error("M"); }, "[Editor] M", LogSeverity::Error},
        {"null message", [] { K::Log(nullptr, "S"); }, "<color=#6b854a>S</color> \u25BA ", LogSeverity::Info},
        {"number message", [] { K::Log(42); }, "42", LogSeverity::Info},
    };
    for (const Case& c : cases) {
        // Opened anew for each case so that entry 0 is always this case's own line.
        ScopedLogCapture log;
        c.call();
        ASSERT_EQ(log.Entries().size(), 1u) << c.name;
        EXPECT_EQ(log.Entries()[0].text, c.expected) << c.name;
        EXPECT_EQ(log.Entries()[0].severity, c.severity) << c.name;
    }
}

TEST_F(KTest, VerboseIsGreyIgnoresItsColourAndUsesTheVerboseSenderColour) {
    // Each group reads its own setting, so both must be raised for the two calls below to write.
    K::verbosity = Verbosity::Verbose;
    K::editorVerbosity = Verbosity::Verbose;
    ScopedLogCapture log;
    K::Verbose("M", "S");
    // Passes red to show that it is ignored. The grey tag also encloses the "[Editor]" prefix, not
    // just the message.
    K::Editor::Verbose("M", {}, nullptr, "#ff0000");
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].text, "<color=#666666><color=#6b854a>S</color> \u25BA M</color>");
    EXPECT_EQ(log.Entries()[1].text, "<color=#666666>[Editor] M</color>");
}

TEST_F(KTest, StrippedEditorWarningKeepsPrefixSenderAndArrow) {
    K::stripHtmlTags = true;
    ScopedLogCapture log;
    K::Editor::Warning("M", "S");
    ASSERT_EQ(log.Entries().size(), 1u);
    // The prefix uses square brackets, so stripping does not take it for a tag.
    EXPECT_EQ(log.Entries()[0].text, "[Editor] S \u25BA M");
    EXPECT_EQ(log.Entries()[0].severity, LogSeverity::Warning);
}

// Every verbosity level against every form of the game group: which ones are written.
TEST_F(KTest, VerbosityFiltersEachForm) {
    struct Form {
        const char* name;
        std::function<void()> call;
    };
    // The order of this list matters: the rows of the table below refer to these forms by
    // position. Assert passes false last so that it writes without requesting a debug break.
    const std::vector<Form> forms = {
        {"Log", [] { K::Log("x"); }},
        {"LogForce", [] { K::LogForce("x"); }},
        {"Verbose", [] { K::Verbose("x"); }},
        {"Warning", [] { K::Warning("x"); }},
        {"Error", [] { K::Error("x"); }},
        {"Important.Log", [] { K::Important::Log("x"); }},
        {"Important.LogForce", [] { K::Important::LogForce("x"); }},
        {"Important.High", [] { K::Important::High("x"); }},
        {"Important.HighForce", [] { K::Important::HighForce("x"); }},
        {"Assert", [] { K::Assert(true, "x", {}, nullptr, false); }},
    };
    // Rows: None, Verbose, Normal, ErrorsAndWarnings, Errors; columns follow `forms`.
    const std::vector<std::pair<Verbosity, std::vector<bool>>> table = {
        {Verbosity::None, {false, true, false, false, false, false, true, false, true, true}},
        {Verbosity::Verbose, {true, true, true, true, true, true, true, true, true, true}},
        {Verbosity::Normal, {true, true, false, true, true, true, true, true, true, true}},
        {Verbosity::ErrorsAndWarnings, {false, true, false, true, true, false, true, false, true, true}},
        {Verbosity::Errors, {false, true, false, false, true, false, true, false, true, true}},
    };
    for (const auto& [level, written] : table) {
        K::verbosity = level;
        K::editorVerbosity = Verbosity::Normal; // the editor setting must not matter here
        for (size_t i = 0; i < forms.size(); ++i) {
            ScopedLogCapture log;
            forms[i].call();
            EXPECT_EQ(!log.Entries().empty(), written[i]) << forms[i].name << " at verbosity " << static_cast<int>(level);
        }
    }
}

// The forms and the columns of the table are matched by position here too, with the editor setting
// as the one that counts.
TEST_F(KTest, EditorFormsFollowEditorVerbosityAlone) {
    struct Form {
        const char* name;
        std::function<void()> call;
    };
    const std::vector<Form> forms = {
        {"Editor.Log", [] { K::Editor::Log("x"); }},         {"Editor.LogForce", [] { K::Editor::LogForce("x"); }},
        {"Editor.Verbose", [] { K::Editor::Verbose("x"); }}, {"Editor.Warning", [] { K::Editor::Warning("x"); }},
        {"Editor.Error", [] { K::Editor::Error("x"); }},
    };
    const std::vector<std::pair<Verbosity, std::vector<bool>>> table = {
        {Verbosity::None, {false, true, false, false, false}},  {Verbosity::Verbose, {true, true, true, true, true}},
        {Verbosity::Normal, {true, true, false, true, true}},   {Verbosity::ErrorsAndWarnings, {false, true, false, true, true}},
        {Verbosity::Errors, {false, true, false, false, true}},
    };
    for (const auto& [level, written] : table) {
        K::editorVerbosity = level;
        // Sets the game verbosity to contradict the editor one: Verbose when the editor is at
        // None, otherwise None. An editor form that read the wrong setting would then give the
        // wrong answer in at least one row.
        K::verbosity = level == Verbosity::None ? Verbosity::Verbose : Verbosity::None;
        for (size_t i = 0; i < forms.size(); ++i) {
            ScopedLogCapture log;
            forms[i].call();
            EXPECT_EQ(!log.Entries().empty(), written[i]) << forms[i].name << " at editor verbosity " << static_cast<int>(level);
        }
    }
}

TEST_F(KTest, DisabledLoggerWritesNothingAndRequestsNoBreak) {
    K::enabled = false;
    ScopedLogCapture log;
    K::Log("x");
    // Even the forced forms stop at the enabled switch, although they ignore verbosity.
    K::LogForce("x");
    K::Important::HighForce("x");
    K::Editor::LogForce("x");
    K::Error("x");
    // Leaves the last argument at its default, which would request a break if the logger were
    // enabled; the counter must stay at 0.
    K::Assert(true, "x");
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(Platform::LogSink::DebugBreakCount(), 0);
}

// The condition names the problem, the reverse of the standard assert: true reports and false
// stays silent.
TEST_F(KTest, AssertReportsOnlyWhenItsConditionIsTrue) {
    ScopedLogCapture log;
    K::Assert(false, "quiet");
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(Platform::LogSink::DebugBreakCount(), 0);

    K::Assert(true, "Config is not assigned.");
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].text, "Config is not assigned.");
    EXPECT_EQ(Platform::LogSink::DebugBreakCount(), 1);

    // The final false turns off the break but not the message, so there is a second entry while
    // the counter stays at 1. An assert writes its sender in bold without a colour.
    K::Assert(true, "M", "S", nullptr, false);
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[1].text, "<b>S</b> \u25BA M");
    EXPECT_EQ(Platform::LogSink::DebugBreakCount(), 1);
}

TEST_F(KTest, AssertIgnoresVerbosityAndStripsItsTagsWhenAsked) {
    // None would drop an ordinary message, so the entry below shows that the assert never consults
    // this setting.
    K::verbosity = Verbosity::None;
    K::stripHtmlTags = true;
    ScopedLogCapture log;
    K::Assert(true, "M", "S", nullptr, false);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].text, "S \u25BA M");
}

TEST_F(KTest, StripTagsRemovesOnlyCompleteTags) {
    // A tag needs an opening bracket and a later closing one. The last "<" has none after it and
    // stays, so only the two bold tags go.
    EXPECT_EQ(K::StripTags("<b>a</b> < b"), "a < b");
    // A tag may span a line break, and the break is removed with it.
    EXPECT_EQ(K::StripTags("a<\nb>c"), "ac");
    // The closing bracket comes before the opening one, so they form no tag and the text is
    // unchanged.
    EXPECT_EQ(K::StripTags("x > y <"), "x > y <");
}

TEST_F(KTest, DroppedMessageComposesNothing) {
    // Calls the composing step directly, without the sink. The level of -1 makes it drop the
    // message, and success tells the caller so, because an empty message alone could also be a
    // real one.
    const K::LogResult result = K::CompileMessage(-1, false, K::LogKind::Normal, "S", "M", true, {}, false);
    EXPECT_FALSE(result.success);
    EXPECT_TRUE(result.message.empty());
}
