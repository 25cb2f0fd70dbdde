#pragma once
#include <functional>
#include <optional>
#include <vector>
#include <string>
#include <string_view>

#include "platform/core/ConsoleMarkup.h"

namespace Platform {

class Object;

enum class LogSeverity { Info = 0, Warning = 1, Error = 2 };

/// What an entry reports, finer than its severity: an assertion and an exception are errors on
/// the console streams, but the developer console tells them apart.
enum class LogType { Log = 0, Warning = 1, Error = 2, Assert = 3, Exception = 4 };

/// The severity an entry of aType is written with.
[[nodiscard]] LogSeverity SeverityOf(LogType aType);

struct LogEntry {
    LogSeverity severity = LogSeverity::Info;
    std::string text;
    const Object* context = nullptr; // not owned; valid only during the listener call
    LogType type = LogType::Log;
    std::string stackTrace; // lines of the call stack when the writer knows them; empty otherwise
};

/// The engine's log. Every entry goes to the console (info on standard output, warnings and
/// errors on standard error, one line each) and to every listener, on the thread that wrote it.
/// Main-thread listeners get only the entries written on the main thread (the thread that started
/// the process). Listeners get the text as written, markup included; the console shows it by its
/// markup setting. Any thread may write; listeners are added and removed on the main thread.
class LogSink {
public:
    using Listener = std::function<void(const LogEntry&)>;
    using BreakHandler = std::function<void()>;

    static void Write(LogSeverity aSeverity, std::string_view aText, const Object* aContext = nullptr);
    /// An entry of a type, with the stack trace when known (empty otherwise).
    static void Write(LogType aType, std::string_view aText, std::string_view aStackTrace, const Object* aContext = nullptr);

    /// Returns an id for RemoveListener. Listeners run in the order they were added.
    static int AddListener(Listener aListener);
    /// A listener that hears only what the main thread writes; removed by RemoveListener too.
    static int AddMainThreadListener(Listener aListener);
    static void RemoveListener(int aId);
    /// Whether the calling thread is the main thread.
    [[nodiscard]] static bool IsMainThread();

    /// Console output can be silenced (tests that capture the log keep the console quiet).
    static void SetConsoleEnabled(bool aEnabled);
    [[nodiscard]] static bool IsConsoleEnabled();
    /// How the console shows the texts' markup. None (the default) chooses per stream: ANSI colours
    /// when it is a terminal (unless NO_COLOR is set or TERM is "dumb"), the markup stripped otherwise.
    static void SetConsoleMarkup(std::optional<ConsoleMarkup> aMarkup);

    /// A request to pause play (the debug break of assertions). The handler decides what it does;
    /// the count is kept for tests.
    static void RequestDebugBreak();
    static void SetDebugBreakHandler(BreakHandler aHandler);
    [[nodiscard]] static int DebugBreakCount();
    static void ResetDebugBreakCount();

    /// Back to the state of a fresh process: no listeners, no break handler, no breaks counted,
    /// the console on with its markup chosen per stream (tests between cases).
    static void Reset();
};

/// Collects every entry written while it lives; the console stays quiet meanwhile.
class ScopedLogCapture {
public:
    explicit ScopedLogCapture(bool aSilenceConsole = true);
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete; // the listener points back into it
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    [[nodiscard]] const std::vector<LogEntry>& Entries() const { return _entries; }
    [[nodiscard]] bool Contains(std::string_view aText) const;
    [[nodiscard]] int Count(std::string_view aText) const;
    void Clear() { _entries.clear(); }

private:
    std::vector<LogEntry> _entries;
    int _id = 0;
    bool _previousConsole = true;
};

} // namespace Platform
