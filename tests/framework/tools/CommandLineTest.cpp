/*
 * Checks how a typed line is cut into words, how a command reads the words after its name, and how
 * the console finds and runs commands and reports back. Probe stands in for a real command: the
 * console or a test hands it words, and it stores what it received for the test to read
 * afterwards. The first fixture drives a console built with a null view and compares the rows that
 * a call adds to its output. The second works on the overlay's view, where setting the command
 * line refreshes the help and suggestion panels and accepting a suggestion rewrites the line and
 * may run it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "framework/tools/Command.h"
#include "framework/tools/Console.h"
#include "framework/tools/ConsolePanels.h"
#include "framework/tools/ConsoleView.h"
#include "framework/tools/SimpleButton.h"
#include "framework/tools/Tools.h"
#include "framework/tools/ToolsView.h"
#include "platform/assets/Assets.h"
#include "platform/core/LogSink.h"
#include "platform/ui/SpriteWidget.h"
#include "tests/framework/tools/ToolsFixture.h"
#include "tests/support/FreshStateTest.h"
#include "tests/support/TestSupport.h"

using Kelmont::Tools::Command;
using Kelmont::Tools::Console;
using Kelmont::Tools::ConsoleView;
using Kelmont::Tools::LogKind;
using Kelmont::Tools::OutputItem;

namespace {

// A command that records every run and may describe arguments and suggest values.
class Probe : public Command {
public:
    // The tip is built from the Name member because aName has already been moved from. An empty
    // argument list leaves Arguments as Command initialised it, so such a probe counts as taking
    // none.
    Probe(std::string aName, std::vector<std::string> aArguments = {}, std::vector<std::string> aSuggestions = {})
        : _suggestions(std::move(aSuggestions)) {
        Name = std::move(aName);
        Tip = "Probes " + Name;
        if (!aArguments.empty())
            Arguments = std::move(aArguments);
    }
    using Command::Execute;
    // Runs after the inherited overload has filled InputArguments from the word list. That
    // overload would be hidden by this override without the using declaration above.
    void Execute() override { runs.push_back(InputArguments); }
    bool HasAutoComplete(int aIndex) override { return aIndex == 0 && !_suggestions.empty(); }
    // For index 0 the list is returned even when it is empty, so HasAutoComplete is the one that
    // tells whether there is something to offer.
    std::optional<std::vector<std::string>> GetAutoComplete(int aIndex) override {
        return aIndex == 0 ? std::optional(_suggestions) : std::nullopt;
    }
    // Counts the call and then forwards it, because the base class is what sets the Console
    // pointer that the tests check.
    void Register(Kelmont::Tools::Console* aConsole) override {
        ++registered;
        Command::Register(aConsole);
    }
    // Forwards as Register does, so that the base class clears the Console pointer again.
    void Unregister() override {
        ++unregistered;
        Command::Unregister();
    }

    // One entry per run. An entry is nullopt when the line held nothing but the name, which
    // differs from a list holding one empty word.
    std::vector<std::optional<std::vector<std::string>>> runs;
    int registered = 0;
    int unregistered = 0;

private:
    std::vector<std::string> _suggestions;
};

// The rule printed under a heading by -help, -regs and the system report. The colour code and its
// closing mark belong to the row text, so comparisons must include them.
const std::string kDivider = "[A78DFF]----------------------------------------------------[-]";

// A console without a view.
class CommandLine : public Testing::FreshStateTest {
protected:
    void SetUp() override {
        Platform::LogSink::SetConsoleEnabled(false);
        _console.Initialize();
    }
    // The framework calls this even after a failed ASSERT, so Deinitialize follows each
    // Initialize.
    void TearDown() override { _console.Deinitialize(); }

    // The rows from aFrom on.
    std::vector<OutputItem> RowsFrom(size_t aFrom) const {
        // aFrom is the row count taken before the call under test, so the result is what that call
        // added. This holds while nothing clears or trims the output in between, and aFrom must
        // not exceed the current size.
        return {_console.Output().begin() + static_cast<long>(aFrom), _console.Output().end()};
    }
    std::vector<std::string> Texts(size_t aFrom) const {
        std::vector<std::string> texts;
        for (const OutputItem& row : RowsFrom(aFrom))
            texts.push_back(row.log);
        return texts;
    }

    Console _console{nullptr};
};

TEST(CommandLineParse, SplitsAtBlanksGroupsQuotesAndReadsEscapes) {
    struct Case {
        std::string line;
        std::vector<std::string> words;
    };
    // Two blanks in a row, or one at either end, give an empty word, and even an empty line gives
    // one. Carriage returns and line feeds vanish without splitting. Escapes are read inside
    // quotes; outside them the backslash and the letter after it are dropped, so x \y ends in an
    // empty word. The raw strings pass the backslashes through to the parser untouched.
    const std::vector<Case> cases = {
        {R"(say "a b"  c)", {"say", "a b", "", "c"}},
        {R"(x \y)", {"x", ""}},
        {R"("\u0041")", {"A"}},
        {"ammo ", {"ammo", ""}},
        {"", {""}},
        {" lead", {"", "lead"}},
        {"a\r\nb", {"ab"}},
        {R"("t\tb\nx\q")", {"t\tb\nxq"}},
        {R"("\u00e9")", {"\xC3\xA9"}},
        // Malformed escapes keep their characters and the rest of the line.
        {R"("abc\)", {"abc\\"}},
        {R"("\u00G1 x" y)", {"\\u00G1 x", "y"}},
        {R"("\u12)", {"\\u12"}},
        {R"(a\)", {"a"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Console::ParseCommand(c.line), c.words) << c.line;
}

TEST(CommandLineParse, QuotesAreAddedOnlyAroundABlank) {
    EXPECT_EQ(Console::AddQuotesIfNeeded("pistol_01"), "pistol_01");
    EXPECT_EQ(Console::AddQuotesIfNeeded("big gun"), "\"big gun\"");
    // The quotes must survive a round trip: without them this line would parse into three words
    // and the name would arrive as two arguments.
    EXPECT_EQ(Console::ParseCommand("weapon " + Console::AddQuotesIfNeeded("big gun")), (std::vector<std::string>{"weapon", "big gun"}));
}

TEST(CommandReaders, ReadTheWordsAfterTheNameWithTheCallersDefault) {
    Probe probe("probe");
    // The first word is the command's own name and is taken off. Nothing remains, so
    // InputArguments is left without a value rather than holding an empty list.
    probe.Execute(std::vector<std::string>{"probe"});
    EXPECT_FALSE(probe.InputArguments.has_value());
    EXPECT_FALSE(probe.HasInputArguments());
    // The readers must cope with the missing list and fall back to the caller's default; AsBool
    // takes no default and gives false.
    EXPECT_EQ(probe.AsInt(0, 7), 7);
    EXPECT_FLOAT_EQ(probe.AsFloat(0, 1.5f), 1.5f);
    EXPECT_EQ(probe.AsString(0, "none"), "none");
    EXPECT_FALSE(probe.AsBool(0));

    // Argument indexes start after the name: 0 is " 12 ", 1 is "0,25", 2 is "TRUE", 3 is "x", 4 is
    // "-3" and 5 is the empty word. Blanks around a number are ignored, and a comma is read as the
    // decimal point.
    probe.Execute(std::vector<std::string>{"probe", " 12 ", "0,25", "TRUE", "x", "-3", ""});
    ASSERT_EQ(probe.InputArgumentsCount(), 6);
    EXPECT_EQ(probe.AsInt(0, 0), 12);
    EXPECT_EQ(probe.AsInt(1, -1), -1) << "not an integer";
    EXPECT_EQ(probe.AsInt(4, 0), -3);
    // With six arguments the valid indexes are 0 to 5, so -1 and 6 lie just outside at either end
    // and give the default.
    EXPECT_EQ(probe.AsInt(-1, 9), 9);
    EXPECT_EQ(probe.AsInt(6, 9), 9);
    EXPECT_FLOAT_EQ(probe.AsFloat(1, 0.0f), 0.25f);
    EXPECT_DOUBLE_EQ(probe.AsDouble(1, 0.0), 0.25);
    EXPECT_FLOAT_EQ(probe.AsFloat(3, 2.0f), 2.0f);
    EXPECT_TRUE(probe.AsBool(2));
    EXPECT_FALSE(probe.AsBool(3));
    EXPECT_FALSE(probe.AsBool(0));
    EXPECT_EQ(probe.AsString(5, "default"), "") << "a trailing blank's empty word is a word";
    // Each call with a word list leads to exactly one run, including the one without arguments.
    EXPECT_EQ(probe.runs.size(), 2u);
}

TEST(CommandReaders, NumbersReadCommasAsPointsWithoutAnExponent) {
    struct Case {
        std::string text;
        std::optional<double> value;
    };
    // A sign may also follow the digits, so "0.5-" is -0.5, and a point needs no digits after it.
    // In "1,000.5" the comma turns into a second point, which makes the text invalid instead of a
    // thousand and a half.
    const std::vector<Case> cases = {{"0,5", 0.5}, {"2", 2.0},  {" -0.25 ", -0.25}, {"0.5-", -0.5},  {"+1", 1.0},
                                     {"1e2", {}},  {"abc", {}}, {"", {}},           {"1,000.5", {}}, {"7.", 7.0}};
    for (const Case& c : cases) {
        double value = 0.0;
        const bool parsed = Command::TryParseNumber(c.text, value);
        EXPECT_EQ(parsed, c.value.has_value()) << c.text;
        // The value is compared when both sides have one; reading an empty optional would be
        // undefined, and the check above has already reported the mismatch.
        if (parsed && c.value.has_value()) {
            EXPECT_DOUBLE_EQ(value, *c.value) << c.text;
        }
    }
}

TEST_F(CommandLine, RegisteringTwiceKeepsOneAndUnregisteringLetsGo) {
    Probe a("alpha");
    Probe b("beta");
    // Register returns the console, which allows chaining. The second call for the same pointer
    // must neither add an entry nor call the command's Register again.
    _console.Register(&a).Register(&a);
    // A null entry in a list is skipped, while the entries around it are still added in order.
    _console.Register(std::vector<Command*>{&b, nullptr});
    EXPECT_EQ(_console.Commands(), (std::vector<Command*>{&a, &b}));
    EXPECT_EQ(a.registered, 1);
    EXPECT_EQ(a.Console, &_console);
    // The second call finds nothing to remove, so the command's Unregister runs once and its
    // Console pointer stays null.
    _console.Unregister(&a).Unregister(&a);
    EXPECT_EQ(a.unregistered, 1);
    EXPECT_EQ(a.Console, nullptr);
    EXPECT_EQ(_console.Commands(), (std::vector<Command*>{&b}));
}

TEST_F(CommandLine, HelpWithNothingRegisteredPrintsItsLinesThenSaysSo) {
    const size_t from = _console.Output().size();
    _console.ExecuteCommandHandler("-help");
    // The first row is the submitted line itself, echoed before the command's own output. The
    // blank entries are real rows, so adding or removing one changes the comparison.
    const std::vector<std::string> expected = {"-help",
                                               "Default commands",
                                               kDivider,
                                               "-help [A78DFF]- displays this info;[-]",
                                               "-clear [A78DFF]- clears console output;[-]",
                                               "-regs [A78DFF]- shows list of registered commands;[-]",
                                               "-alpha [A78DFF][value] - sets alpha for console, range 0-1;[-]",
                                               "-reset [A78DFF]- resets the console and tools settings to default.[-]",
                                               "-sys [A78DFF]- shows system information;[-]",
                                               "",
                                               "[A78DFF]Use 'PageUp' and 'PageDown' keys to scroll console output.[-]",
                                               "",
                                               "[A78DFF]No registered commands[-]"};
    EXPECT_EQ(Texts(from), expected);
    // The echo is a Command row and the heading an Info row. The divider continues the heading's
    // message as a sub-line, while the closing sentence starts a message of its own.
    const std::vector<OutputItem> rows = RowsFrom(from);
    EXPECT_EQ(rows[0].kind, LogKind::Command);
    EXPECT_EQ(rows[1].kind, LogKind::Info);
    EXPECT_FALSE(rows[1].isSubline);
    EXPECT_TRUE(rows[2].isSubline);
    EXPECT_FALSE(rows.back().isSubline);
}

TEST_F(CommandLine, RegsListsTheCommandsInOrder) {
    size_t from = _console.Output().size();
    _console.ExecuteCommandHandler("-regs");
    // With nothing registered the same sentence appears twice: once in place of the list and once
    // in place of the hint about the command buttons.
    EXPECT_EQ(Texts(from), (std::vector<std::string>{"-regs", "Registered commands", kDivider, "[A78DFF]No registered commands[-]", "",
                                                     "[A78DFF]No registered commands[-]"}));
    Probe ammo("ammo");
    Probe weapon("weapon");
    _console.Register({&ammo, &weapon});
    // Taken again because the rows of the first -regs are still in the output and would otherwise
    // be compared too.
    from = _console.Output().size();
    _console.ExecuteCommandHandler("-regs");
    EXPECT_EQ(Texts(from), (std::vector<std::string>{"-regs", "Registered commands", kDivider, "ammo - [A78DFF]Probes ammo[-]",
                                                     "weapon - [A78DFF]Probes weapon[-]", "",
                                                     "[A78DFF]Click on the command buttons below to start quick entry.[-]", ""}));
}

TEST_F(CommandLine, ResetRaisesItsEventAndLogsOnlyTheLine) {
    int resets = 0;
    // The handler captures a local by reference, and the count is read straight after the call, so
    // the event has to be raised before ExecuteCommandHandler returns.
    _console.EventResetSettings.Add([&resets] { ++resets; });
    const size_t from = _console.Output().size();
    _console.ExecuteCommandHandler("-reset");
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(Texts(from), (std::vector<std::string>{"-reset"}));
}

TEST_F(CommandLine, NamesMatchExactlyAndAnEmptyFirstWordLeavesNoTrace) {
    Probe ammo("ammo");
    _console.Register(&ammo);
    const size_t from = _console.Output().size();
    // Each of these lines parses to an empty first word; " ammo" gives "" and "ammo". Such a line
    // is neither echoed nor run, so the row count stays as it was.
    for (const std::string line : {"", " ammo", "   "})
        _console.ExecuteCommandHandler(line);
    EXPECT_EQ(_console.Output().size(), from);
    _console.ExecuteCommandHandler("Ammo");
    _console.ExecuteCommandHandler("ammo 3 ");
    _console.ExecuteCommandHandler("-clear");
    ASSERT_EQ(ammo.runs.size(), 1u);
    // The blank after the 3 adds an empty word, and the command receives it along with the rest.
    EXPECT_EQ(ammo.runs[0], (std::vector<std::string>{"3", ""}));
    // The echo of -clear is wiped as well, since it was added before the command ran.
    EXPECT_EQ(_console.LogCount(), 1) << "cleared to the welcome line";
    _console.ExecuteCommandHandler("Ammo");
    EXPECT_EQ(_console.Output().back().log, "Unknown command");
    EXPECT_EQ(_console.Output().back().kind, LogKind::Warning);
}

TEST_F(CommandLine, AlphaWithoutAViewStillReportsItsArgument) {
    struct Case {
        std::string line;
        std::string message;
        LogKind kind;
    };
    // The exponent form fails because the number reader does not accept it. A comma is reported
    // back as a point, and 2 is accepted although the help text gives the range as 0 to 1.
    const std::vector<Case> cases = {{"-alpha", "Requires the alpha argument.", LogKind::Warning},
                                     {"-alpha half", "Can't parse alpha argument.", LogKind::Warning},
                                     {"-alpha 1e-1", "Can't parse alpha argument.", LogKind::Warning},
                                     {"-alpha 0,5", "Set alpha to 0.5.", LogKind::Info},
                                     {"-alpha 2", "Set alpha to 2.", LogKind::Info}};
    for (const Case& c : cases) {
        _console.ExecuteCommandHandler(c.line);
        EXPECT_EQ(_console.Output().back().log, c.message) << c.line;
        EXPECT_EQ(_console.Output().back().kind, c.kind) << c.line;
    }
}

TEST_F(CommandLine, TheSystemReportGivesEveryLineAndMarksAMissingBuildVersion) {
    Testing::TempDir empty;
    // Pointing the asset root at an empty folder leaves the build version unreadable, and the
    // report then shows a question mark in its place.
    Platform::Assets::SetRoot(empty.Path());
    const std::vector<std::string> lines = Console::SystemReportLines();
    // The checks below address report lines by position, so the count is asserted first; a shorter
    // list would be read out of bounds.
    ASSERT_EQ(lines.size(), 32u);
    EXPECT_EQ(lines[0], "App Info");
    EXPECT_EQ(lines[1], kDivider);
    EXPECT_EQ(lines[2], "[A78DFF]App name:[-] Vexmire");
    // Searching backwards from position 0 can match at the start alone, which makes this a test
    // for a prefix. What follows it depends on the machine or build and is left open.
    EXPECT_EQ(lines[4].rfind("[A78DFF]App version:[-] ", 0), 0u);
    EXPECT_EQ(lines[4].substr(lines[4].size() - 4), " (?)") << "no build version under an empty data root";
    EXPECT_EQ(lines[7], "Device Info");
    EXPECT_EQ(lines[14].rfind("[A78DFF]Connectivity:[-] ", 0), 0u);
    EXPECT_EQ(lines[16], "CPU Info");
    EXPECT_NE(lines[18].find(" core(s))"), std::string::npos);
    EXPECT_EQ(lines[24], "  ");
    EXPECT_EQ(lines[25], "GPU Info");
    EXPECT_EQ(lines[29].rfind("[A78DFF]Screen size:[-] ", 0), 0u);
    EXPECT_EQ(lines.back(), "");

    // With the root on the source tree's data the build version can be read, and the same line
    // ends in its number.
    Platform::Assets::SetRoot(Testing::SourceDir() + "/data");
    const std::vector<std::string> shipped = Console::SystemReportLines();
    EXPECT_EQ(shipped[4].substr(shipped[4].size() - 4), " (1)");
    const size_t from = _console.Output().size();
    _console.ExecuteCommandHandler("-sys");
    std::vector<std::string> expected = {"-sys"};
    expected.insert(expected.end(), shipped.begin(), shipped.end());
    const std::vector<std::string> logged = Texts(from);
    ASSERT_EQ(logged.size(), expected.size());
    EXPECT_EQ(logged[5], expected[5]);
    EXPECT_EQ(logged[8], "Device Info");
}

TEST_F(CommandLine, TryExecuteRunsOnlyACommandWhoseArgumentsAllHaveWords) {
    Probe bare("bare");
    Probe pair("pair", {"a (int)", "b (int)"});
    _console.Register({&bare, &pair});
    // A command that declares no arguments is refused here although its name matches, so a
    // complete name alone does not start it.
    EXPECT_FALSE(_console.TryExecuteCommand("bare "));
    // The words after the name are "1" and an empty one, so the second argument still lacks a
    // value. In "pair 1 2 " the empty word comes after both arguments and does no harm, but it is
    // passed on.
    EXPECT_FALSE(_console.TryExecuteCommand("pair 1 "));
    EXPECT_FALSE(_console.TryExecuteCommand(""));
    EXPECT_FALSE(_console.TryExecuteCommand("other 1 2 "));
    EXPECT_TRUE(_console.TryExecuteCommand("pair 1 2 "));
    EXPECT_TRUE(bare.runs.empty());
    ASSERT_EQ(pair.runs.size(), 1u);
    EXPECT_EQ(pair.runs[0], (std::vector<std::string>{"1", "2", ""}));
}

// ---- with the overlay's console view ----

class CommandLineView : public ToolsTest::ConsoleFixture {
protected:
    // The base set-up comes first so that _console is ready for the registration. The order ammo,
    // weapon, Alphabet is the order in which the tests expect the names to be listed.
    void SetUp() override {
        ConsoleFixture::SetUp();
        _console->Register({&ammo, &weapon, &alpha});
    }
    Kelmont::Tools::ConsoleAutoComplete& Suggestions() const { return *_view->autoComplete.Get(); }
    Kelmont::Tools::ConsoleHelp& Help() const { return *_view->help.Get(); }
    std::vector<std::string> Shown() const {
        std::vector<std::string> captions;
        for (Kelmont::Tools::SimpleButton* button : Suggestions().Buttons()) {
            // Buttons with a negative Tag are left out, so the result holds the captions of the
            // current suggestions in button order.
            if (button->Tag >= 0)
                captions.push_back(button->Caption());
        }
        return captions;
    }

    // The three probes differ on purpose: number suggestions, a suggestion containing a blank that
    // needs quotes, and a capitalised name without arguments for the search that ignores case.
    Probe ammo{"ammo", {"count (int)"}, {"5", "10", "25"}};
    Probe weapon{"weapon", {"name (str)"}, {"pistol_01", "big gun"}};
    Probe alpha{"Alphabet"};
};

TEST_F(CommandLineView, TypingACommandAndABlankShowsItsTipArgumentAndSuggestions) {
    // The trailing blank ends the name and opens the first argument. ArgumentIndex counts words
    // with the name as 0, hence 1 below.
    _view->SetCommand("ammo ");
    EXPECT_TRUE(Help().IsVisible());
    EXPECT_EQ(Help().Description(), "Probes ammo");
    EXPECT_EQ(Help().ArgumentsText(), "[B8FF85]count (int)[-] ");
    EXPECT_TRUE(Suggestions().IsVisible());
    EXPECT_EQ(Suggestions().ArgumentIndex(), 1);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"5", "10", "25"}));
    _view->SetCommand("ammo 2");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"25"}));
    // For an argument, a text that matches nothing leaves the panel open but empty. For a command
    // name, the panel is hidden instead.
    _view->SetCommand("ammo 7");
    EXPECT_TRUE(Suggestions().IsVisible()) << "an empty list is still shown";
    EXPECT_TRUE(Shown().empty());
    _view->SetCommand("nothing here");
    EXPECT_FALSE(Help().IsVisible());
    EXPECT_FALSE(Suggestions().IsVisible());
}

TEST_F(CommandLineView, AcceptingASuggestionRunsTheCompleteLineAtOnce) {
    _view->SetCommand("ammo ");
    // The first number picks the suggestion and the second the word to replace, so this puts "10"
    // in place of word 1. The line becomes "ammo 10 ", its one argument has a value, and it runs,
    // which empties the line and adds it to the history.
    _view->AutoComplete(1, 1);
    EXPECT_EQ(_view->Command(), "");
    ASSERT_EQ(ammo.runs.size(), 1u);
    EXPECT_EQ(ammo.runs[0], (std::vector<std::string>{"10", ""}));
    EXPECT_EQ(_view->History().back(), "ammo 10 ");

    // With the switch off, a completed line stays in place for the user. Typing b leaves "big gun"
    // as suggestion 0, and it is inserted in quotes so that it remains one word.
    _console->ExecuteCommandOnAutoComplete = false;
    _view->SetCommand("weapon b");
    _view->AutoComplete(0, 1);
    EXPECT_EQ(_view->Command(), "weapon \"big gun\" ");
    EXPECT_TRUE(weapon.runs.empty());
    // An index outside the suggestions or the words leaves the line as it is.
    _view->AutoComplete(5, 1);
    _view->AutoComplete(-1, 1);
    _view->AutoComplete(0, 7);
    EXPECT_EQ(_view->Command(), "weapon \"big gun\" ");
}

TEST_F(CommandLineView, PartOfANameListsEveryNameHoldingItInAnyCase) {
    _view->SetCommand("A");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"ammo", "weapon", "Alphabet"}));
    EXPECT_FALSE(Help().IsVisible());
    _view->SetCommand("PH");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Alphabet"}));
    _view->SetCommand("zz");
    EXPECT_FALSE(Suggestions().IsVisible());
    // A list is opened first, so the next check proves that clearing the line closes it; after
    // "zz" it was already hidden.
    _view->SetCommand("A");
    _view->SetCommand("");
    EXPECT_FALSE(Suggestions().IsVisible());
}

TEST_F(CommandLineView, TheHelpButtonOffersTheRegisteredNames) {
    _view->SetCommand("wea");
    // The click discards the half-typed name, so the full list of names is offered and not just
    // those holding "wea".
    _view->btnHelp->OnClick();
    EXPECT_EQ(_view->Command(), "");
    EXPECT_TRUE(Help().IsVisible());
    EXPECT_EQ(Help().Description(), "Registered commands");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"ammo", "weapon", "Alphabet"}));
    // Word 0 is the name itself. Completing it adds a blank, ready for the argument, and the line
    // is not run because that argument is still empty.
    _view->AutoComplete(1, 0);
    EXPECT_EQ(_view->Command(), "weapon ");
    EXPECT_TRUE(weapon.runs.empty()) << "its argument has no word yet";
}

TEST_F(CommandLineView, AlphaSetsTheTransparencyUnclampedAndAFailureKeepsIt) {
    _console->ExecuteCommandHandler("-alpha 0,5");
    EXPECT_FLOAT_EQ(_view->Transparency(), 0.5f);
    EXPECT_FLOAT_EQ(_view->sprBackground->color.a, 0.5f);
    _console->ExecuteCommandHandler("-alpha 2");
    // The value is stored as given, and limiting it to 1 happens when the background colour is
    // set. Code reading Transparency must therefore expect values above 1.
    EXPECT_FLOAT_EQ(_view->Transparency(), 2.0f);
    EXPECT_FLOAT_EQ(_view->sprBackground->color.a, 1.0f) << "the background shows at most opaque";
    _console->ExecuteCommandHandler("-alpha x");
    EXPECT_FLOAT_EQ(_console->Transparency(), 2.0f);
    // The history records the line even though the command rejected its argument.
    EXPECT_EQ(_view->History().back(), "-alpha x");
}

TEST_F(CommandLineView, AnEmptyLineIsNeitherLoggedNorKept) {
    const int rows = _console->LogCount();
    Feed({Platform::InputEvent::Text("\n")});
    // The line feed submits the line. " x" has an empty first word, just like the blank line
    // before it, so it is dropped before both the log and the history.
    Feed({Platform::InputEvent::Text(" x\n")});
    EXPECT_EQ(_console->LogCount(), rows);
    EXPECT_TRUE(_view->History().empty());
}

} // namespace
