/*
 * Feeds texts to KelJSON::Parse and checks the result, usually by writing the tree again and
 * comparing text. A parse ends in one of three ways: a root, success with an empty root when the
 * text holds no container, or a failure that carries a message and is also logged. The reader is
 * lenient, so many odd texts succeed and simply lose what it cannot use; only unbalanced closing
 * brackets, open quotes, bad unicode escapes and excessive nesting are shown to fail.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "framework/json/KelJSON.h"
#include "platform/core/LogSink.h"

using Kelmont::KelJSON;
using Kelmont::KelJSONNode;
using Platform::ScopedLogCapture;

namespace {

// Uses EXPECT because ASSERT returns without a value and cannot compile in a function that returns
// a node. After a failure the caller goes on with whatever root the result has.
KelJSONNode ParseOk(std::string_view aText) {
    const auto result = KelJSON::Parse(aText);
    EXPECT_TRUE(result.Succeeded()) << aText << ": " << result.Error();
    return result.Root();
}

} // namespace

TEST(KelJSONParse, ReadsWhatTheWriterWrites) {
    const KelJSONNode root = KelJSONNode::NewObject();
    root["version"].SetAsInt(3);
    // Covers a quote, a backslash, a tab and a line feed. The line feed survives only because the
    // writer escapes it; a raw one inside quotes would be skipped on reading.
    root["name"].SetValue("Zed \"the\" \\ 1\t2\n");
    // 1.5 is not integer text, so it is written in quotes. Bare, it would read back as 15.
    root["list"].Add(KelJSONNode::NewData(1.5f)).Add(KelJSONNode::NewData(-2)).Add(KelJSONNode::NewObject());
    root["nested"]["deep"].SetAsBool(true);
    const std::string text = root.ToString();
    // Compares texts because node equality means the same node, and a parsed tree consists of new
    // ones.
    EXPECT_EQ(ParseOk(text).ToString(), text);
}

// The messages are compared character by character, so their spelling is part of what callers can
// rely on.
TEST(KelJSONParse, MalformedTextsFailWithTheirMessageAndThrowNothing) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"}", "KelJSON Parse: To many closing brackets."},
        {"{ \"a\": 1 }]", "KelJSON Parse: To many closing brackets."},
        {"{ \"a\": \"open", "KelJSON Parse: Quotation marks seems to be missed up."},
        {"{ \"a\": \"x\\", "KelJSON Parse: Quotation marks seems to be missed up."},
        {"{ \"a\": \"\\u00G9\" }", "KelJSON Parse: Bad \\u escape: four hexadecimal digits expected."},
        {"{ \"a\": \"\\u00E", "KelJSON Parse: Bad \\u escape: four hexadecimal digits expected."},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps the count of exactly one log entry independent of the
        // cases before it.
        ScopedLogCapture log;
        const auto result = KelJSON::Parse(c.text);
        EXPECT_TRUE(result.Failed()) << c.text;
        EXPECT_FALSE(static_cast<bool>(result));
        EXPECT_EQ(result.Error(), c.message) << c.text;
        EXPECT_TRUE(result.Root().IsEmpty());
        ASSERT_EQ(log.Entries().size(), 1u) << c.text;
        EXPECT_EQ(log.Entries()[0].severity, Platform::LogSeverity::Error);
        EXPECT_NE(log.Entries()[0].text.find(c.message), std::string::npos) << log.Entries()[0].text;
    }
}

TEST(KelJSONParse, EscapedCharactersReadAsThemselves) {
    // In a raw string the escapes reach the parser undecoded. An unknown escape such as \q gives
    // the character itself, the pair D83D DE00 combines into U+1F600, and a surrogate without its
    // partner becomes U+FFFD.
    const KelJSONNode root =
        ParseOk(R"({ "e": "\u00E9", "s": "a\/b\"c\\d\qe", "c": "\b\f\n\r\t", "emoji": "\uD83D\uDE00", "lone": "\uD800x" })");
    EXPECT_EQ(root["e"].Value(), "\u00E9");
    EXPECT_EQ(root.ToString().find("\\u"), std::string::npos) << "written back unescaped";
    EXPECT_NE(root.ToString().find("\"e\": \"\u00E9\""), std::string::npos);
    EXPECT_EQ(root["s"].Value(), "a/b\"c\\dqe");
    EXPECT_EQ(root["c"].Value(), "\b\f\n\r\t");
    EXPECT_EQ(root["emoji"].Value(), "\U0001F600");
    EXPECT_EQ(root["lone"].Value(), "\uFFFDx");
}

TEST(KelJSONParse, LenientReadingKeepsWhatItUnderstands) {
    // Outside quotes the dot in 1.5 and the e in 1e5 are dropped and the digits joined, giving 15
    // both times. A bare value is stored only when a comma or bracket ends it, so the 4 and the 2
    // at the end of the two truncated texts are lost while their containers remain.
    const struct {
        const char* text;
        const char* reread;
    } cases[] = {
        {R"({ "a": 1 })", R"({ "a": 1 })"},
        {R"({ "a": 1, })", R"({ "a": 1 })"},
        {R"({ "a": "", "b": 2 })", R"({ "b": 2 })"},         // an empty value vanishes
        {R"({ "t": true, "f": false, "n": null })", "{  }"}, // unquoted words vanish
        {R"({ "x": 1.5, "y": 1e5, "z": -3 })", R"({ "x": 15, "y": 15, "z": -3 })"},
        {R"([ "a", "", "b" ])", R"([ "a", "b" ])"},
        {R"([ "k": 1 ])", "[ 1 ]"},                                               // a key inside an array is ignored
        {R"({ "a": [ 1, 2 }, "b": 3 ])", R"({ "a": [ 1, 2 ], "b": 3 })"},         // either bracket closes
        {"{ \"a\":\n 1,\r\n \"b\": \"x\ny\" }", R"({ "a": 1, "b": "xy" })"},      // line breaks are skipped, even quoted
        {R"({ "a": 1, "b": { "c": 2, "d": 4)", R"({ "a": 1, "b": { "c": 2 } })"}, // truncated: the whole document so far
        {R"({ "a" b: "x"y })", R"({ "a": "x" })"},
        {R"({ "a": [ 1, [ 2)", R"({ "a": [ 1, [  ] ] })"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseOk(c.text).ToString(), c.reread) << c.text;
    }
}

TEST(KelJSONParse, AValueWithoutKeyInAnObjectGetsAGuid) {
    const KelJSONNode root = ParseOk(R"({ 5, "a": 1 })");
    ASSERT_EQ(root.NumChildren(), 2);
    // A looser check than the full GUID layout: any 36 lowercase hexadecimal digits and hyphens
    // will match.
    EXPECT_TRUE(std::regex_match(root[0].Key(), std::regex("[0-9a-f-]{36}")));
    EXPECT_EQ(root[0].AsInt(), 5);
}

// The comma completes " a " and leaves its spaces. " b " is completed by the opening brace and " c
// " by the closing one, so both are trimmed.
TEST(KelJSONParse, KeysAreTrimmedOnlyWhenABracketCompletesTheMember) {
    const KelJSONNode root = ParseOk(R"({ " a ": 1, " b ": { }, " c ": 2 })");
    EXPECT_TRUE(root.ContainsKey(" a "));
    EXPECT_TRUE(root.ContainsKey("b"));
    EXPECT_TRUE(root.ContainsKey("c"));
}

// Success alone does not promise a tree. A caller must also check that the root is not empty
// before relying on it.
TEST(KelJSONParse, TextsWithoutContainersReadAsNoRoot) {
    for (const char* text : {"", "123", "\"just text\"", "   "}) {
        const auto result = KelJSON::Parse(text);
        EXPECT_TRUE(result.Succeeded()) << text;
        EXPECT_TRUE(result.Root().IsEmpty()) << text;
    }
}

TEST(KelJSONParse, OutsideQuotesABackslashSkipsTheNextCharacter) {
    // In 1\2 the backslash swallows the 2, leaving 1. In \"3 it swallows the quote, so no string
    // opens and 3 stays a bare integer.
    EXPECT_EQ(ParseOk(R"({ "a": 1\2, "b": \"3 })").ToString(), R"({ "a": 1, "b": 3 })");
}

TEST(KelJSONParse, NestingIsBounded) {
    // Exactly kMaxDepth levels must still parse, so the limit is inclusive.
    const std::string deepEnough = std::string(KelJSON::kMaxDepth, '[') + std::string(KelJSON::kMaxDepth, ']');
    EXPECT_TRUE(KelJSON::Parse(deepEnough).Succeeded());
    ScopedLogCapture log;
    // The brackets balance, so the depth is the only reason for this text to fail.
    const auto tooDeep = KelJSON::Parse(std::string(100000, '[') + std::string(100000, ']'));
    EXPECT_TRUE(tooDeep.Failed());
    EXPECT_EQ(tooDeep.Error(), "KelJSON Parse: Containers nested too deep.");
}

TEST(KelJSONParse, GarbageNeverThrows) {
    std::string garbage;
    // The fixed seed makes the same bytes on every run, so a failure can be repeated. Unsigned
    // arithmetic wraps by definition, and the shift takes higher bits because the low bits of such
    // a generator repeat quickly.
    uint32_t state = 12345;
    for (int i = 0; i < 20000; ++i) {
        state = state * 1103515245u + 12345u;
        garbage += static_cast<char>((state >> 16) & 0xFF);
    }
    ScopedLogCapture log;
    // Lengths 0, 997, 1994 and so on up to 19940 cut the bytes at different places, so parsing
    // stops in varied states. An exception that escaped would fail the test.
    for (size_t length = 0; length < garbage.size(); length += 997) {
        const auto result = KelJSON::Parse(std::string_view(garbage).substr(0, length));
        if (result.Succeeded() && !result.Root().IsEmpty()) {
            (void)result.Root().ToString();
        }
    }
}

TEST(KelJSONParse, TextAfterAClosedDocumentIsReadIntoIt) {
    // A second container after the first one closed lands inside the first, under a GUID key.
    const KelJSONNode cut = ParseOk(R"({ "a": 1 }{ "b": 2, "c": 3)");
    ASSERT_TRUE(cut.ContainsKey("a")) << "a text cut short reads as its outermost container";
    EXPECT_EQ(cut.NumChildren(), 2);
    // Uses the position because the GUID key of the second container differs from run to run.
    EXPECT_EQ(cut[1]["b"].AsInt(), 2);
}
