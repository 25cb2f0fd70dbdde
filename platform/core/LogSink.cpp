#include "platform/core/LogSink.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace Platform {
namespace {

struct SinkState {
    std::vector<std::pair<int, LogSink::Listener>> listeners;
    int nextId = 1;
    bool console = true;
    int breaks = 0;
    LogSink::BreakHandler breakHandler;
};

SinkState& State() {
    static SinkState state;
    return state;
}

} // namespace

void LogSink::Write(LogSeverity aSeverity, std::string_view aText, const Object* aContext) {
    SinkState& state = State();
    if (state.console) {
        FILE* stream = aSeverity == LogSeverity::Info ? stdout : stderr;
        const char* prefix = aSeverity == LogSeverity::Warning ? "warning: " : aSeverity == LogSeverity::Error ? "error: " : "";
        std::fprintf(stream, "%s%.*s\n", prefix, static_cast<int>(aText.size()), aText.data());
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
