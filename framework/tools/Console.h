#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/KelEvent.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"

namespace Platform {
struct LogEntry;
}

namespace Kelmont::Tools {

class Command;
class ConsoleView;
class SimpleButton;

/// What a row of the console reports. The counters and filters group the kinds in three
/// classes: warning (Warning), error (Error, Assert, Exception) and info (the rest).
enum class LogKind { Regular = 0, Command = 1, Info = 2, Warning = 3, Error = 4, Assert = 5, Exception = 6 };

/// One row of output. A default item (all empty, Regular, no sub-line) stands for no row.
struct OutputItem {
    std::string log;        // the row's text, colour markup kept, no line breaks
    std::string original;   // the whole message as logged
    std::string stackTrace; // empty when none
    LogKind kind = LogKind::Regular;
    bool isSubline = false; // continues the row before it
};

/// The developer console's model: it hears the engine's main-thread log, keeps the output as rows
/// (at most `LinesLimit`, oldest dropped first), counts messages per class, filters rows by class,
/// shows one row's stack trace, copies the log to the clipboard with a system report, and drives
/// its `ConsoleView`. A message "group►text" shows its group in colour. Everything runs on the
/// main thread; messages of other threads never reach it. The command line is fed through
/// `ExecuteCommandHandler`, `UpdateCommandHandler` and `AutoCompleteHandler`; registered commands
/// run by name.
class Console {
public:
    using CriticalErrorDelegate = KelEvent<>;
    using ToggleDelegate = KelEvent<bool>; // aVisible

    static constexpr std::string_view GroupMarker = "\u25BA";
    static constexpr std::string_view GroupColor = "[B8FF85]";
    static constexpr std::string_view WelcomeLine = "Type [85CBFF]-help[-] to view list of defaults commands.";

    CriticalErrorDelegate EventCriticalError;
    KelEvent<> EventResetSettings;
    ToggleDelegate EventToggle;

    int LinesLimit = 100;
    bool RandomColorsForGroups = false;
    bool ExecuteCommandOnAutoComplete = true;
    bool ClampLines = true;
    int ClampCount = 100;

    /// aView may be none: the console then keeps its rows and counters without showing them.
    explicit Console(ConsoleView* aView);
    ~Console();
    Console(const Console&) = delete; // the view's callbacks point back into it
    Console& operator=(const Console&) = delete;

    /// Wires the view, listens to the engine's log and logs the welcome line.
    void Initialize();
    /// Undoes Initialize and lets go of the view.
    void Deinitialize();

    [[nodiscard]] bool IsVisible() const;
    [[nodiscard]] int LogCount() const { return static_cast<int>(_output.size()); }
    [[nodiscard]] float Transparency() const;
    void SetTransparency(float aValue);
    void Show(bool aVisible);
    void SetPosition(const Platform::Vec2& aPosition);

    Console& Log(const std::string& aLog);
    Console& Log(const std::string& aLog, LogKind aKind);
    Console& Log(const std::string& aLog, LogKind aKind, bool aSubLine);
    Console& Log(const std::string& aLog, const std::string& aStackTrace, LogKind aKind, bool aSubLine);
    Console& Info(const std::string& aLog) { return Log(aLog, LogKind::Info); }
    Console& Warning(const std::string& aLog) { return Log(aLog, LogKind::Warning); }
    Console& Error(const std::string& aLog) { return Log(aLog, LogKind::Error); }
    Console& BeginLog(LogKind aKind);
    Console& EndLog();
    /// Empties the rows and counters and logs the welcome line; the filters, a shown stack
    /// trace's saved rows and an open block stay.
    Console& Clear();

    /// The row at aIndex, or the default item outside the rows.
    [[nodiscard]] OutputItem RequestData(int aIndex) const;
    /// Whether the row's class is shown; false outside the rows.
    [[nodiscard]] bool InFilter(int aIndex) const;

    [[nodiscard]] int Infos() const { return _infos; }
    [[nodiscard]] int Warnings() const { return _warnings; }
    [[nodiscard]] int Errors() const { return _errors; }
    [[nodiscard]] bool InfoFilter() const { return _infoFilter; }
    [[nodiscard]] bool WarningFilter() const { return _warningFilter; }
    [[nodiscard]] bool ErrorFilter() const { return _errorFilter; }
    [[nodiscard]] const std::vector<OutputItem>& Output() const { return _output; }
    [[nodiscard]] bool IsStacktraceMode() const { return _stacktraceIndex.has_value(); }
    [[nodiscard]] ConsoleView* View() const { return _view.Get(); }

    /// An entry of the engine's log, as the listener receives it.
    void HandleEngineLog(const Platform::LogEntry& aEntry);
    /// The stack-trace view of the row at aIndex (the view's event for a row's icon).
    void ViewStackTraceHandler(int aIndex);
    /// Leaves the stack-trace view, putting the saved rows back.
    void BackHandler();
    void CopyLogHandler();
    void CopyStacktraceHandler();
    /// Flips a class filter (0 info, 1 warning, 2 error) as its button does.
    void FilterHandler(int aClass);

    /// Adds aCommand unless that very object is registered already, then tells it its console.
    Console& Register(Command* aCommand);
    Console& Register(const std::vector<Command*>& aCommands);
    /// Tells a registered aCommand it is let go and removes it; others are ignored.
    Console& Unregister(Command* aCommand);
    [[nodiscard]] const std::vector<Command*>& Commands() const { return _listOfCommands; }

    /// Splits a command line into words: blanks end words (blanks in a row give empty words, a
    /// trailing blank an empty last word), double quotes group blanks into a word and are dropped,
    /// inside quotes a backslash starts an escape (\b \f \n \r \t, \u and four hexadecimal
    /// digits, any other character itself), outside quotes a backslash is dropped with the
    /// character after it; line breaks are dropped. A malformed escape (a backslash last, a \u
    /// without four hexadecimal digits) keeps its characters literally. At least one word.
    [[nodiscard]] static std::vector<std::string> ParseCommand(std::string_view aCommandLine);
    /// aValue in double quotes when it holds a blank.
    [[nodiscard]] static std::string AddQuotesIfNeeded(const std::string& aValue);
    /// Runs the line when it names a registered command with argument descriptions and every
    /// described argument has a word; whether it ran.
    bool TryExecuteCommand(const std::string& aCommand);

    /// A submitted line: echoed, kept in the history, then a built-in ("-help", "-clear", "-regs",
    /// "-alpha", "-reset", "-sys") or the registered command named by its first word runs. A line
    /// whose first word is empty leaves no trace.
    void ExecuteCommandHandler(const std::string& aCommand);
    /// The input line changed: the help and suggestion panels follow what is typed.
    void UpdateCommandHandler(const std::string& aCommand);
    /// A suggestion accepted by the view writes it into the word at aArgumentIndex; an index
    /// outside the suggestions or the words leaves the line unchanged.
    void AutoCompleteHandler(int aAutoCompleteIndex, int aArgumentIndex);
    /// The help button: the registered commands as suggestions.
    void HelpHandler();

    /// The lines of "-sys".
    [[nodiscard]] static std::vector<std::string> SystemReportLines();

    /// Cuts aInput at blanks into pieces shorter than aMaxLength characters; a word of aMaxLength
    /// characters or more stays whole in a piece of its own.
    static void SplitString(std::string_view aInput, int aMaxLength, std::vector<std::string>& aOutputLines);
    /// The first six upper-case hexadecimal digits of the MD5 digest of aGroup.
    [[nodiscard]] static std::string GetColor(std::string_view aGroup);
    /// The clipboard report: application, device, processor, memory and screen facts, then aLog and aStackTrace.
    [[nodiscard]] static std::string BuildReport(const std::string& aLog, const std::string& aStackTrace);
    /// UTF-8 characters in aText.
    [[nodiscard]] static int CharacterCount(std::string_view aText);

private:
    enum class Class { Info, Warning, Error };
    [[nodiscard]] static Class ClassOf(LogKind aKind);
    [[nodiscard]] bool ClassShown(LogKind aKind) const;
    void Count(LogKind aKind);
    void AddRow(OutputItem aItem, bool& aRemoved);
    void UpdateVisual(bool aForceUpdateRows);
    void AddHandlers();
    void RemoveHandlers();
    void LogBlock(const std::vector<std::string>& aLines);
    void HelpLines();
    void RegsLines();
    void AlphaCommand(const std::vector<std::string>& aWords);
    void ShowSuggestions(const std::vector<std::string>& aValues, int aArgumentIndex);
    void HideSuggestions();
    void HideHelp();
    [[nodiscard]] SimpleButton* Button(Platform::Ref<SimpleButton> ConsoleView::*aField) const;

    std::vector<OutputItem> _output;
    std::vector<OutputItem> _outputBackup;
    int _infos = 0;
    int _warnings = 0;
    int _errors = 0;
    bool _infoFilter = true;
    bool _warningFilter = true;
    bool _errorFilter = true;
    bool _isStartedLog = false;
    LogKind _startedLogKind = LogKind::Regular;
    int _logBlockCount = 0;
    Platform::Ref<ConsoleView> _view;
    std::optional<int> _stacktraceIndex;
    std::vector<Command*> _listOfCommands;  // registered, in registration order; owned by their creators
    std::vector<std::string> _autoComplete; // the suggestions last handed to the view
    bool _hasHandlers = false;
    bool _isInitialized = false;
    int _logListener = 0;
    std::vector<std::pair<KelEvent<SimpleButton*>*, KelEvent<SimpleButton*>::HandlerId>> _buttonHandlers;
    KelEvent<int>::HandlerId _stackTraceHandler = 0;
    KelEvent<int, int>::HandlerId _autoCompleteHandler = 0;
    KelEvent<std::string>::HandlerId _executeHandler = 0;
    KelEvent<std::string>::HandlerId _updateHandler = 0;
};

} // namespace Kelmont::Tools
