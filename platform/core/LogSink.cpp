/*
 * Sends each log entry first to the console and then to the registered listeners, on the writing
 * thread. All settings, listeners and the break count live in one static state, and a mutex guards
 * the listener list. ScopedLogCapture is built on the same public calls: it registers a listener
 * that stores entries and undoes its changes when destroyed.
 */
#include "platform/core/LogSink.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace Platform {
namespace {

struct ListenerItem {
    int id = 0;
    LogSink::Listener listener;
    bool mainThreadOnly = false;
};

struct SinkState {
    std::vector<ListenerItem> listeners;
    // Ids count up from 1 and are not reused after a removal.
    int nextId = 1;
    bool console = true;
    std::optional<ConsoleMarkup> markup; // none: by the stream
    int breaks = 0;
    LogSink::BreakHandler breakHandler;
};

// Built on first use, so code that logs during static initialisation finds it ready.
SinkState& State() {
    static SinkState state;
    return state;
}

// Guards the listener list: workers write while the main thread adds and removes listeners.
std::mutex& ListenersMutex() {
    static std::mutex mutex;
    return mutex;
}

// Static initialisation runs on the thread that starts the process.
const std::thread::id kMainThread = std::this_thread::get_id();

int AddListenerItem(LogSink::Listener aListener, bool aMainThreadOnly) {
    SinkState& state = State();
    const std::scoped_lock lock(ListenersMutex());
    const int id = state.nextId++;
    state.listeners.push_back({id, std::move(aListener), aMainThreadOnly});
    return id;
}

// Colours for a terminal that takes them; files, pipes and CI logs get plain text. Decided once
// per stream: what a stream is does not change while the process runs.
ConsoleMarkup DetectMarkup(FILE* aStream) {
    const char* noColor = std::getenv("NO_COLOR");
    const char* term = std::getenv("TERM");
    // An empty NO_COLOR counts as not set, and a missing TERM does not rule colours out; the
    // stream must still be a terminal.
    const bool colors = (noColor == nullptr || *noColor == '\0') && (term == nullptr || std::strcmp(term, "dumb") != 0);
    return colors && isatty(fileno(aStream)) == 1 ? ConsoleMarkup::Ansi : ConsoleMarkup::Strip;
}

ConsoleMarkup MarkupFor(FILE* aStream) {
    static const ConsoleMarkup out = DetectMarkup(stdout);
    static const ConsoleMarkup err = DetectMarkup(stderr);
    return aStream == stdout ? out : err;
}

} // namespace

LogSeverity SeverityOf(LogType aType) {
    switch (aType) {
    case LogType::Log: return LogSeverity::Info;
    case LogType::Warning: return LogSeverity::Warning;
    // Error, Assert and Exception all end here.
    default: return LogSeverity::Error;
    }
}

void LogSink::Write(LogSeverity aSeverity, std::string_view aText, const Object* aContext) {
    const LogType type = aSeverity == LogSeverity::Info      ? LogType::Log
                         : aSeverity == LogSeverity::Warning ? LogType::Warning
                                                             : LogType::Error;
    Write(type, aText, {}, aContext);
}

void LogSink::Write(LogType aType, std::string_view aText, std::string_view aStackTrace, const Object* aContext) {
    const LogSeverity severity = SeverityOf(aType);
    SinkState& state = State();
    if (state.console) {
        FILE* stream = severity == LogSeverity::Info ? stdout : stderr;
        const char* prefix = severity == LogSeverity::Warning ? "warning: " : severity == LogSeverity::Error ? "error: " : "";
        const std::string shown = RenderConsoleMarkup(aText, state.markup.value_or(MarkupFor(stream)));
        std::fprintf(stream, "%s%s\n", prefix, shown.c_str());
        // Flushing each line keeps standard output and standard error in written order when both
        // go to the same place.
        std::fflush(stream);
    }
    const bool mainThread = IsMainThread();
    // A listener may remove itself; walk a copy so the walk stays valid.
    std::vector<ListenerItem> listeners;
    {
        const std::scoped_lock lock(ListenersMutex());
        for (const ListenerItem& item : state.listeners) {
            if (mainThread || !item.mainThreadOnly)
                listeners.push_back(item);
        }
    }
    if (listeners.empty()) {
        return;
    }
    // Built after the empty check, so the texts are not copied when nobody listens. One entry
    // serves all listeners of this write.
    LogEntry entry{severity, std::string(aText), aContext, aType, std::string(aStackTrace)};
    for (ListenerItem& item : listeners) {
        item.listener(entry);
    }
}

int LogSink::AddListener(Listener aListener) { return AddListenerItem(std::move(aListener), false); }

int LogSink::AddMainThreadListener(Listener aListener) { return AddListenerItem(std::move(aListener), true); }

void LogSink::RemoveListener(int aId) {
    const std::scoped_lock lock(ListenersMutex());
    std::erase_if(State().listeners, [aId](const ListenerItem& aItem) { return aItem.id == aId; });
}

bool LogSink::IsMainThread() { return std::this_thread::get_id() == kMainThread; }

void LogSink::SetConsoleEnabled(bool aEnabled) { State().console = aEnabled; }
void LogSink::SetConsoleMarkup(std::optional<ConsoleMarkup> aMarkup) { State().markup = aMarkup; }
bool LogSink::IsConsoleEnabled() { return State().console; }

void LogSink::RequestDebugBreak() {
    SinkState& state = State();
    // Counted before the handler runs, so a handler that reads the count sees this request
    // included. Without a handler the request is only counted.
    ++state.breaks;
    if (state.breakHandler) {
        state.breakHandler();
    }
}

void LogSink::SetDebugBreakHandler(BreakHandler aHandler) { State().breakHandler = std::move(aHandler); }
int LogSink::DebugBreakCount() { return State().breaks; }
void LogSink::ResetDebugBreakCount() { State().breaks = 0; }

void LogSink::Reset() {
    const std::scoped_lock lock(ListenersMutex());
    const int nextId = State().nextId; // ids stay unique, so a late RemoveListener removes nothing
    State() = SinkState{};
    State().nextId = nextId;
}

// The console setting is saved before it is changed, which lets captures nest: an inner one saves
// "off" and restores "off", and the outer one then restores the original setting.
ScopedLogCapture::ScopedLogCapture(bool aSilenceConsole) : _previousConsole(LogSink::IsConsoleEnabled()) {
    if (aSilenceConsole) {
        LogSink::SetConsoleEnabled(false);
    }
    _id = LogSink::AddListener([this](const LogEntry& aEntry) { _entries.push_back(aEntry); });
}

ScopedLogCapture::~ScopedLogCapture() {
    // The listener holds a pointer to this object, so it must be gone before _entries is
    // destroyed. After a LogSink::Reset the id is unknown and the call does nothing.
    LogSink::RemoveListener(_id);
    LogSink::SetConsoleEnabled(_previousConsole);
}

bool ScopedLogCapture::Contains(std::string_view aText) const { return Count(aText) > 0; }

// Counts entries, not occurrences: an entry "aa" counts once for "a". An empty text matches every
// entry.
int ScopedLogCapture::Count(std::string_view aText) const {
    int count = 0;
    for (const LogEntry& entry : _entries) {
        if (entry.text.find(aText) != std::string::npos) {
            ++count;
        }
    }
    return count;
}

} // namespace Platform
