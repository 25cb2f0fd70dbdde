// What a person reads on the terminal: the help in columns, log lines with colours on a terminal
// and plain text in a file or pipe.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace {

// The first column after the option: where the first run of two spaces past the indent ends.
size_t TextColumn(const std::string& aLine) {
    const size_t gap = aLine.find("  ", 2);
    return gap == std::string::npos ? std::string::npos : aLine.find_first_not_of(' ', gap);
}

bool HasAnsiColour(const std::string& aText) { return aText.find("\x1b[38;5;") != std::string::npos; }

bool HasMarkup(const std::string& aText) {
    return aText.find("<color=") != std::string::npos || aText.find("</color>") != std::string::npos;
}

} // namespace

TEST(TerminalOutput, HelpStartsEveryOptionsTextInOneColumn) {
    const Testing::ProcessResult help = Testing::RunProcess({Testing::VexmireBinary(), "--help"});
    ASSERT_EQ(help.exitCode, 0) << help.err;
    std::istringstream lines(help.out);
    std::vector<std::string> options;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("  --", 0) == 0)
            options.push_back(line);
    }
    ASSERT_GT(options.size(), 20u) << help.out;
    const size_t column = TextColumn(options.front());
    ASSERT_NE(column, std::string::npos) << options.front();
    for (const std::string& line : options) {
        EXPECT_EQ(TextColumn(line), column) << line;
        EXPECT_NE(line[column - 1], '-') << line; // a text, not the tail of a long option
    }
    EXPECT_NE(help.out.find("  --screenshot-at N:FILE  write the frame"), std::string::npos) << help.out;
}

// The boot's log lines carry a coloured sender; in a pipe they arrive as plain text.
TEST(TerminalOutput, APipedRunPrintsTheLogWithoutMarkupUnlessAsked) {
    const std::vector<std::string> run = {Testing::VexmireBinary(), "--headless", "--frames", "60"};
    const Testing::ProcessResult plain = Testing::RunProcess(run, 60.0);
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_NE(plain.out.find("Game ► Created 15 services"), std::string::npos) << plain.out;
    EXPECT_FALSE(HasMarkup(plain.out + plain.err)) << plain.out << plain.err;
    EXPECT_FALSE(HasAnsiColour(plain.out + plain.err));

    std::vector<std::string> keep = run;
    keep.insert(keep.end(), {"--log-markup", "keep"});
    const Testing::ProcessResult kept = Testing::RunProcess(keep, 60.0);
    EXPECT_NE(kept.out.find("<color=#6b854a>Game</color> ► Created 15 services"), std::string::npos) << kept.out;

    std::vector<std::string> ansi = run;
    ansi.insert(ansi.end(), {"--log-markup=ansi"});
    const Testing::ProcessResult coloured = Testing::RunProcess(ansi, 60.0);
    EXPECT_NE(coloured.out.find("\x1b[38;5;65mGame\x1b[39m ► Created 15 services"), std::string::npos) << coloured.out;
    EXPECT_FALSE(HasMarkup(coloured.out));

    const Testing::ProcessResult refused = Testing::RunProcess({Testing::VexmireBinary(), "--log-markup", "bold"});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("--log-markup expects keep, strip or ansi"), std::string::npos) << refused.err;
}

// script(1) gives the run a pseudo-terminal, as a person's terminal would.
TEST(TerminalOutput, ARunOnATerminalPrintsColours) {
    if (Testing::RunProcess({"script", "--version"}).exitCode != 0)
        GTEST_SKIP() << "no script(1) to make a pseudo-terminal";
    Testing::TempDir prefs;
    const std::string command = "'" + Testing::VexmireBinary() + "' --headless --frames 60 --prefs-dir '" + prefs.Path() + "'";
    const Testing::ProcessResult terminal =
        Testing::RunProcess({"script", "-qec", command, "/dev/null"}, 60.0, {"TERM=xterm", "NO_COLOR="});
    ASSERT_EQ(terminal.exitCode, 0) << terminal.out << terminal.err;
    EXPECT_NE(terminal.out.find("\x1b[38;5;65mGame\x1b[39m ► Created 15 services"), std::string::npos) << terminal.out;
    EXPECT_FALSE(HasMarkup(terminal.out)) << terminal.out;
}
