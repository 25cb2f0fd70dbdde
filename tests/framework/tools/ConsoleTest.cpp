/*
 * Checks the console's stored state without a view: how messages become rows, how counters,
 * filters and the row limit follow them, and what the stack trace and copy commands do with them.
 * Messages arrive either through the console's own logging calls or through the platform's log
 * sink, and are then split, coloured and appended to the output. Initialize adds a welcome line as
 * row 0, so a test's first message has index 1 and the info counter starts at 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "framework/tools/Console.h"
#include "platform/core/LogSink.h"
#include "platform/core/Md5.h"
#include "platform/device/Device.h"
#include "tests/support/FreshStateTest.h"

using Kelmont::Tools::Console;
using Kelmont::Tools::LogKind;
using Kelmont::Tools::OutputItem;

namespace {

// A console without a view: its rows, counters and events, as the view would read them.
class ConsoleModel : public Testing::FreshStateTest {
protected:
    void SetUp() override {
        // This does not cut the sink off from the console object: messages written to the sink
        // later in these tests still arrive as rows.
        Platform::LogSink::SetConsoleEnabled(false);
        _console.Initialize();
    }
    void TearDown() override { _console.Deinitialize(); }

    // n words of four letters and a blank: 5 x n - 1 characters.
    static std::string Words(int aCount, const std::string& aWord = "abcd") {
        std::string text;
        for (int i = 0; i < aCount; ++i)
            text += (i > 0 ? " " : "") + aWord;
        return text;
    }
    // The rows after the welcome line.
    std::vector<OutputItem> Rows() const { return {_console.Output().begin() + 1, _console.Output().end()}; }

    Console _console{nullptr};
};

TEST_F(ConsoleModel, StartsWithTheWelcomeLine) {
    ASSERT_EQ(_console.LogCount(), 1);
    EXPECT_EQ(_console.Output()[0].log, "Type [85CBFF]-help[-] to view list of defaults commands.");
    EXPECT_EQ(_console.Infos(), 1);
}

TEST_F(ConsoleModel, AGroupShowsInColourAndTextAfterASecondMarkerIsDropped) {
    // The text before the first marker is the group and gets the colour. The row loses the second
    // marker and what follows, while original keeps the message whole.
    _console.Log("a\u25BAb\u25BAc");
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Rows()[0].log, "[B8FF85]a[-]\u25BAb");
    EXPECT_EQ(Rows()[0].original, "a\u25BAb\u25BAc");
    _console.RandomColorsForGroups = true;
    _console.Log("Tools\u25BAready");
    // A group's colour is the first six hex digits of the MD5 hash of its name, so the same name
    // gets the same colour without anything being stored.
    const std::string code = Platform::Md5::HashHex("Tools", true).substr(0, 6);
    EXPECT_EQ(Console::GetColor("Tools"), code);
    EXPECT_EQ(_console.Output().back().log, "[" + code + "]Tools[-]\u25BAready");
    _console.Log("no group here");
    EXPECT_EQ(_console.Output().back().log, "no group here");
}

TEST_F(ConsoleModel, LongMessagesAreCutAtWordsIntoOneHeadRowAndSubLines) {
    const struct {
        std::string text;
        bool clamp;
        size_t rows;
    } cases[] = {
        {Words(50), true, 3},                              // 249 characters: pieces under 100
        {std::string(100, 'x'), true, 1},                  // exactly the limit is not cut
        {Words(50), false, 1},                             // clamping off
        {"first\nsecond\nthird", true, 3},                 // line feeds always split
        {Words(2) + " " + std::string(150, 'y'), true, 2}, // a long word keeps its own row
    };
    for (const auto& c : cases) {
        // Returns to the welcome line alone. Rows skips exactly one row and the info count below
        // expects 2, so leftovers from the previous case would break both.
        _console.Clear();
        // Both settings are applied before logging, because the cut is made when the message is
        // added.
        _console.ClampLines = c.clamp;
        _console.ClampCount = 100;
        _console.Log(c.text);
        const std::vector<OutputItem> rows = Rows();
        ASSERT_EQ(rows.size(), c.rows) << c.text;
        EXPECT_FALSE(rows[0].isSubline);
        for (size_t i = 1; i < rows.size(); ++i)
            EXPECT_TRUE(rows[i].isSubline) << i;
        for (const OutputItem& row : rows) {
            // Each row carries the complete message and not just its own piece, which is what
            // copying the log relies on.
            EXPECT_EQ(row.original, c.text);
            // The case with the 150-letter word is exempt, since a word longer than the limit is
            // not broken up.
            if (c.clamp && c.text.find('y') == std::string::npos) {
                EXPECT_LE(Console::CharacterCount(row.log), 100) << row.log;
            }
        }
        EXPECT_EQ(_console.Infos(), 2) << "the welcome line and one message";
    }
    // Looks at the rows left by the last case, so that case has to stay last. Row 0 holds "abcd
    // abcd" and row 1 the long word.
    EXPECT_EQ(Rows()[1].log, std::string(150, 'y'));
}

TEST_F(ConsoleModel, TheLineClampStartsWithAnEmptyPieceWhenTheFirstWordIsTooLong) {
    std::vector<std::string> pieces;
    // The 12-letter word does not fit into 10, so the piece collected so far is closed first, even
    // though it is still empty.
    Console::SplitString(std::string(12, 'z') + " ab", 10, pieces);
    EXPECT_EQ(pieces, (std::vector<std::string>{"", std::string(12, 'z'), "ab"}));
    pieces.clear();
    // The text has five characters but thirteen bytes in UTF-8, so counting bytes against the
    // limit of 5 would split it.
    Console::SplitString("\u25BA\u25BA\u25BA \u25BA", 5, pieces); // characters, not bytes
    EXPECT_EQ(pieces, (std::vector<std::string>{"\u25BA\u25BA\u25BA \u25BA"}));
}

TEST_F(ConsoleModel, TheRowAfterTheLimitDropsTheOldest) {
    _console.LinesLimit = 100;
    // With the welcome line in front, the hundredth message is the 101st row and pushes that line
    // out. From then on each new row costs the oldest one.
    for (int i = 1; i <= 100; ++i)
        _console.Log("row " + std::to_string(i));
    ASSERT_EQ(_console.LogCount(), 100);
    EXPECT_EQ(_console.Output().front().log, "row 1"); // the welcome line went with row 100
    _console.Log("row 101");
    EXPECT_EQ(_console.LogCount(), 100);
    EXPECT_EQ(_console.Output().front().log, "row 2");
    EXPECT_EQ(_console.Output().back().log, "row 101");
}

TEST_F(ConsoleModel, EngineErrorsAssertsAndExceptionsRaiseTheCriticalErrorAfterTheirRows) {
    std::vector<int> rowsAtRaise;
    // Noting the row count at the moment of the event shows the order: it equals the final count,
    // so the row was already in place when the handler ran.
    _console.EventCriticalError.Add([&] { rowsAtRaise.push_back(_console.LogCount()); });
    const struct {
        Platform::LogType type;
        LogKind kind;
        bool critical;
    } cases[] = {
        {Platform::LogType::Error, LogKind::Error, true},         {Platform::LogType::Assert, LogKind::Assert, true},
        {Platform::LogType::Exception, LogKind::Exception, true}, {Platform::LogType::Warning, LogKind::Warning, false},
        {Platform::LogType::Log, LogKind::Regular, false},
    };
    for (const auto& c : cases) {
        rowsAtRaise.clear();
        // Goes through the platform's sink, as an engine message would, so this also covers the
        // console being attached to it.
        Platform::LogSink::Write(c.type, "<b>[Sender]</b> \u25BA went wrong", "Frame()\nMain()");
        // The reference stays usable because nothing more is logged before the end of this pass.
        const OutputItem& row = _console.Output().back();
        EXPECT_EQ(row.kind, c.kind);
        EXPECT_EQ(row.stackTrace, "Frame()\nMain()");
        // The blank between the sender and the marker belongs to the group, so it sits inside the
        // colour code.
        EXPECT_EQ(row.log, "[B8FF85][Sender] [-]\u25BA went wrong"); // the engine's rich-text tags are taken out
        EXPECT_EQ(rowsAtRaise.size(), c.critical ? 1u : 0u);
        if (c.critical) {
            EXPECT_EQ(rowsAtRaise[0], _console.LogCount());
        }
    }
    // Errors, asserts and exceptions share one counter, although each row keeps its own kind.
    EXPECT_EQ(_console.Errors(), 3);
    EXPECT_EQ(_console.Warnings(), 1);
}

TEST_F(ConsoleModel, AWorkerThreadsMessageNeverReachesIt) {
    const int before = _console.LogCount();
    std::thread worker([] { Platform::LogSink::Write(Platform::LogType::Error, "from a worker", {}); });
    // Waiting for the thread means its write is complete before the counts are read, so unchanged
    // counts cannot be a matter of timing.
    worker.join();
    EXPECT_EQ(_console.LogCount(), before);
    EXPECT_EQ(_console.Errors(), 0);
}

TEST_F(ConsoleModel, TheStackTraceViewShowsTheTraceAndBackRestoresTheRows) {
    _console.Log("first");
    _console.Log("broken", "A()\nB()\nC()", LogKind::Error, false);
    _console.Log("more\nlines");
    // A copy is needed because the trace view replaces the contents of the output. The rows are 0
    // welcome, 1 first, 2 broken, 3 more and 4 lines, the last being a sub-line.
    const std::vector<OutputItem> before = _console.Output();
    const int infos = _console.Infos();
    // A sub-line has no trace of its own; indexes outside the rows do nothing.
    for (const int index : {4, -1, 99}) {
        _console.ViewStackTraceHandler(index);
        EXPECT_FALSE(_console.IsStacktraceMode()) << index;
    }
    _console.ViewStackTraceHandler(2);
    ASSERT_TRUE(_console.IsStacktraceMode());
    std::vector<std::string> shown;
    for (const OutputItem& row : _console.Output())
        shown.push_back(row.log);
    // The view shows the message, an empty row and then one row for each line of the trace.
    EXPECT_EQ(shown, (std::vector<std::string>{"broken", "", "A()", "B()", "C()"}));
    _console.ViewStackTraceHandler(0); // a second request changes nothing
    EXPECT_EQ(_console.LogCount(), 5);
    _console.BackHandler();
    EXPECT_FALSE(_console.IsStacktraceMode());
    ASSERT_EQ(_console.Output().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(_console.Output()[i].log, before[i].log);
    // Going back restores the rows but not the counters: the info count stays four higher after
    // this three-line trace.
    EXPECT_EQ(_console.Infos(), infos + 4);
    _console.BackHandler(); // outside the mode: nothing
    EXPECT_EQ(_console.Output().size(), before.size());
}

TEST_F(ConsoleModel, CopyingTheLogCopiesAMessageOncePerRowInsideTheReport) {
    // The message takes three rows, and copying writes the full original for each of them, so it
    // is expected three times below.
    _console.Log("one\ntwo\nthree");
    _console.CopyLogHandler();
    const std::string clipboard = Platform::Device::ClipboardText();
    // The copied report is plain text: headings stand between dashes, and labels lack the colour
    // codes that the console rows have.
    EXPECT_EQ(clipboard.rfind("--- App Info ---\nApp name: ", 0), 0u) << clipboard;
    EXPECT_NE(clipboard.find("\n\n--- Device Info ---\nDevice name: "), std::string::npos);
    EXPECT_NE(clipboard.find("\n\n--- CPU Info ---\nCPU type: "), std::string::npos);
    EXPECT_NE(clipboard.find("\n--- GPU Info ---\nGPU: "), std::string::npos);
    const std::string message = "one\ntwo\nthree\n";
    const std::string expectedLog = std::string(Console::WelcomeLine) + "\n" + message + message + message;
    EXPECT_NE(clipboard.find("\n\n\n" + expectedLog + "\n\n"), std::string::npos) << clipboard;
    EXPECT_EQ(_console.Output().back().log, "Console log copied to clipboard!");
    EXPECT_EQ(_console.Output().back().kind, LogKind::Info);
}

TEST_F(ConsoleModel, CopyingAStackTraceNeedsAShownTrace) {
    _console.Log("broken", "A()", LogKind::Error, false);
    // A known text is put there first, so that finding it again proves the call outside the trace
    // view wrote nothing.
    Platform::Device::SetClipboardText("untouched");
    _console.CopyStacktraceHandler();
    EXPECT_EQ(Platform::Device::ClipboardText(), "untouched");
    _console.ViewStackTraceHandler(1);
    _console.CopyStacktraceHandler();
    const std::string clipboard = Platform::Device::ClipboardText();
    // Just the ending is compared: the message, an empty line and the trace.
    EXPECT_EQ(clipboard.substr(clipboard.size() - std::string("\n\n\nbroken\n\nA()").size()), "\n\n\nbroken\n\nA()");
    EXPECT_EQ(_console.Output().back().log, "Stacktrace copied to clipboard!");
}

TEST_F(ConsoleModel, ALogBlockMakesOneHeadRowOfItsKindAndContinuations) {
    _console.BeginLog(LogKind::Warning);
    // The first call makes the head row and the later ones continue it. All take the kind given to
    // BeginLog, though none of the calls names one.
    _console.Log("head").Log("second").Log("third");
    _console.EndLog();
    const std::vector<OutputItem> rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FALSE(rows[0].isSubline);
    EXPECT_TRUE(rows[1].isSubline);
    EXPECT_TRUE(rows[2].isSubline);
    for (const OutputItem& row : rows)
        EXPECT_EQ(row.kind, LogKind::Warning);
    // Each Log call in the block counts as a message, unlike a single long message cut into
    // several rows, which counts once.
    EXPECT_EQ(_console.Warnings(), 3);
    // After EndLog the block's kind no longer applies, and a plain call gives a Regular row again.
    _console.Log("after");
    EXPECT_EQ(_console.Output().back().kind, LogKind::Regular);
}

TEST_F(ConsoleModel, FiltersHideAClassAndRequestsOutsideTheRowsGiveNothing) {
    _console.Warning("careful");
    _console.Error("broken");
    EXPECT_TRUE(_console.InFilter(1));
    // The 1 here selects the class of warnings, whereas the argument of InFilter is a row index.
    // Row 1 happens to be the warning and row 2 the error.
    _console.FilterHandler(1);
    EXPECT_FALSE(_console.WarningFilter());
    EXPECT_FALSE(_console.InFilter(1));
    EXPECT_TRUE(_console.InFilter(2));
    // Rows 0 to 2 exist, so 3 is the first index past the end. Indexes outside the rows are
    // answered with false.
    EXPECT_FALSE(_console.InFilter(3));
    EXPECT_FALSE(_console.InFilter(-1));
    // A request past the end returns an empty Regular item, so the caller gets something it can
    // draw without checking the range first.
    const OutputItem none = _console.RequestData(7);
    EXPECT_TRUE(none.log.empty());
    EXPECT_EQ(none.kind, LogKind::Regular);
    EXPECT_FALSE(none.isSubline);
    _console.Clear(); // keeps the filters, zeroes the counters
    EXPECT_FALSE(_console.WarningFilter());
    EXPECT_EQ(_console.Warnings(), 0);
    EXPECT_EQ(_console.Errors(), 0);
    EXPECT_EQ(_console.LogCount(), 1);
}

TEST_F(ConsoleModel, ASubmittedLineBecomesACommandRowAndAMissingSuggestionDoesNothing) {
    // The count before the call is the index that the echoed line will take, ahead of the rows
    // printed by the command.
    const size_t at = _console.Output().size();
    _console.ExecuteCommandHandler("-help");
    EXPECT_EQ(_console.Output()[at].log, "-help");
    EXPECT_EQ(_console.Output()[at].kind, LogKind::Command);
    const int rows = _console.LogCount();
    _console.ExecuteCommandHandler("   ");
    // No suggestions exist here, so even index 0 is out of range, and the call must leave the rows
    // alone just as the negative index does.
    _console.AutoCompleteHandler(0, 0);
    _console.AutoCompleteHandler(-3, 2);
    EXPECT_EQ(_console.LogCount(), rows);
}

} // namespace
