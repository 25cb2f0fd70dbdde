/*
 * Keeps service events in recording order, mirrors them to an optional file and announces them to
 * listeners. Record numbers and stamps an entry, stores it, writes and flushes its line, then
 * raises EventRecorded, so a listener finds the entry already stored. The stamp is whatever
 * SetTime last gave, not a reading of a real clock.
 */
#include "platform/services/Journal.h"

#include <nlohmann/json.hpp>

#include "platform/core/LogSink.h"

namespace Platform {

std::string JournalEntry::Field(const std::string& aKey) const {
    // With duplicate keys the first one wins here, whereas the JSON line keeps the last value.
    for (const auto& [key, value] : fields) {
        if (key == aKey)
            return value;
    }
    return {};
}

bool JournalEntry::HasField(const std::string& aKey) const {
    for (const auto& field : fields) {
        if (field.first == aKey)
            return true;
    }
    return false;
}

Journal& Journal::Instance() {
    static Journal journal;
    return journal;
}

void Journal::Record(std::string aService, std::string aName, JournalFields aFields) {
    JournalEntry entry{++_sequence, _now, std::move(aService), std::move(aName), std::move(aFields)};
    // Stores a copy and goes on with the local entry: a listener that records again may reallocate
    // _entries and would break a reference into it.
    _entries.push_back(entry);
    if (_file != nullptr) {
        const std::string line = ToJsonLine(entry) + "\n";
        std::fwrite(line.data(), 1, line.size(), _file);
        std::fflush(_file);
    }
    EventRecorded.Raise(entry);
}

std::vector<const JournalEntry*> Journal::Find(const std::string& aService, const std::string& aName) const {
    std::vector<const JournalEntry*> found;
    for (const JournalEntry& entry : _entries) {
        if (entry.service == aService && (aName.empty() || entry.name == aName))
            found.push_back(&entry);
    }
    return found;
}

std::vector<std::string> Journal::Names(const std::string& aService) const {
    std::vector<std::string> names;
    for (const JournalEntry& entry : _entries) {
        if (entry.service == aService)
            names.push_back(entry.name);
    }
    return names;
}

// Numbering continues and the file stays open: after five entries and a Clear, the next is number
// 6.
void Journal::Clear() { _entries.clear(); }

bool Journal::OpenFile(const std::string& aPath) {
    // Closing first means a failed open leaves no file at all, not the earlier one.
    CloseFile();
    _file = std::fopen(aPath.c_str(), "w");
    if (_file == nullptr) {
        LogSink::Write(LogSeverity::Warning, "[Journal] Cannot write `" + aPath + "`; the journal stays in memory only");
        return false;
    }
    return true;
}

void Journal::CloseFile() {
    if (_file != nullptr) {
        std::fclose(_file);
        _file = nullptr;
    }
}

std::string Journal::ToJsonLine(const JournalEntry& aEntry) {
    // Starting from an object makes an entry without fields print {} instead of null.
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    for (const auto& [key, value] : aEntry.fields)
        fields[key] = value;
    nlohmann::ordered_json line;
    line["seq"] = aEntry.sequence;
    line["time"] = aEntry.time;
    line["service"] = aEntry.service;
    line["event"] = aEntry.name;
    line["fields"] = std::move(fields);
    // Text from callers may hold any bytes: replace what is not UTF-8 rather than fail.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace Platform
