#include "platform/core/LogSink.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace Platform {
namespace {

struct SinkState {
    std::vector<std::pair<int, LogSink::Listener>> listeners;
    int nextId = 1;
    bool console = true;
    std::optional<ConsoleMarkup> markup; // none: by the stream
    int breaks = 0;
    LogSink::BreakHandler breakHandler;
};

SinkState& State() {
    static SinkState state;
    return state;
}

// Colours for a terminal that takes them; files, pipes and CI logs get plain text. Decided once
// per stream: what a stream is does not change while the process runs.
ConsoleMarkup DetectMarkup(FILE* aStream) {
    const char* noColor = std::getenv("NO_COLOR");
    const char* term = std::getenv("TERM");
    const bool colors = (noColor == nullptr || *noColor == '\0') && (term == nullptr || std::strcmp(term, "dumb") != 0);
    return colors && isatty(fileno(aStream)) == 1 ? ConsoleMarkup::Ansi : ConsoleMarkup::Strip;
}

ConsoleMarkup MarkupFor(FILE* aStream) {
    static const ConsoleMarkup out = DetectMarkup(stdout);
    static const ConsoleMarkup err = DetectMarkup(stderr);
    return aStream == stdout ? out : err;
}

} // namespace

void LogSink::Write(LogSeverity aSeverity, std::string_view aText, const Object* aContext) {
    SinkState& state = State();
    if (state.console) {
        FILE* stream = aSeverity == LogSeverity::Info ? stdout : stderr;
        const char* prefix = aSeverity == LogSeverity::Warning ? "warning: " : aSeverity == LogSeverity::Error ? "error: " : "";
        const std::string shown = RenderConsoleMarkup(aText, state.markup.value_or(MarkupFor(stream)));
        std::fprintf(stream, "%s%s\n", prefix, shown.c_str());
        std::fflush(stream);
    }
    if (state.listeners.empty()) {
        return;
    }
    LogEntry entry{aSeverity, std::string(aText), aContext};
    // A listener may remove itself; walk a copy so the walk stays valid.
    auto listeners = state.listeners;
    for (auto& [id, listener] : listeners) {
        listener(entry);
    }
}

int LogSink::AddListener(Listener aListener) {
    SinkState& state = State();
    const int id = state.nextId++;
    state.listeners.emplace_back(id, std::move(aListener));
    return id;
}

void LogSink::RemoveListener(int aId) {
    auto& listeners = State().listeners;
    std::erase_if(listeners, [aId](const auto& aItem) { return aItem.first == aId; });
}

void LogSink::SetConsoleEnabled(bool aEnabled) { State().console = aEnabled; }
void LogSink::SetConsoleMarkup(std::optional<ConsoleMarkup> aMarkup) { State().markup = aMarkup; }
bool LogSink::IsConsoleEnabled() { return State().console; }

void LogSink::RequestDebugBreak() {
    SinkState& state = State();
    ++state.breaks;
    if (state.breakHandler) {
        state.breakHandler();
    }
}

void LogSink::SetDebugBreakHandler(BreakHandler aHandler) { State().breakHandler = std::move(aHandler); }
int LogSink::DebugBreakCount() { return State().breaks; }
void LogSink::ResetDebugBreakCount() { State().breaks = 0; }

void LogSink::Reset() {
    const int nextId = State().nextId; // ids stay unique, so a late RemoveListener removes nothing
    State() = SinkState{};
    State().nextId = nextId;
}

ScopedLogCapture::ScopedLogCapture(bool aSilenceConsole) : _previousConsole(LogSink::IsConsoleEnabled()) {
    if (aSilenceConsole) {
        LogSink::SetConsoleEnabled(false);
    }
    _id = LogSink::AddListener([this](const LogEntry& aEntry) { _entries.push_back(aEntry); });
}

ScopedLogCapture::~ScopedLogCapture() {
    LogSink::RemoveListener(_id);
    LogSink::SetConsoleEnabled(_previousConsole);
}

bool ScopedLogCapture::Contains(std::string_view aText) const { return Count(aText) > 0; }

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
