#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/HandlerList.h"

namespace Platform {

using JournalFields = std::vector<std::pair<std::string, std::string>>;

/// One call or event of a service stand-in.
struct JournalEntry {
    int64_t sequence = 0; // 1, 2, … in recording order
    double time = 0.0;    // the services' clock (unscaled seconds) when recorded
    std::string service;  // "Ads", "Analytics", "Metrics", "Haptics"
    std::string name;     // "Loaded", "DesignEvent", …
    JournalFields fields; // in the order the stand-in gave them

    /// The value of a field; empty when absent.
    [[nodiscard]] std::string Field(const std::string& aKey) const;
    [[nodiscard]] bool HasField(const std::string& aKey) const;
};

/// The record of everything the ad, analytics, metrics and haptics stand-ins were asked and did.
/// Tests read it; `--journal FILE` writes it as one JSON object a line, flushed as it goes, so a
/// run that dies still leaves what it recorded.
class Journal {
public:
    Journal() = default;
    ~Journal() { CloseFile(); }
    Journal(const Journal&) = delete; // owns the file
    Journal& operator=(const Journal&) = delete;

    [[nodiscard]] static Journal& Instance();

    void Record(std::string aService, std::string aName, JournalFields aFields = {});
    [[nodiscard]] const std::vector<JournalEntry>& Entries() const { return _entries; }
    /// Entries of one service (and name, when given), in order; pointers last until the next Record or Clear.
    [[nodiscard]] std::vector<const JournalEntry*> Find(const std::string& aService, const std::string& aName = {}) const;
    /// The names of one service's entries in order, for compact checks.
    [[nodiscard]] std::vector<std::string> Names(const std::string& aService) const;
    void Clear();

    /// The clock entries are stamped with; the frame loop sets it each frame.
    void SetTime(double aNow) { _now = aNow; }
    [[nodiscard]] double Time() const { return _now; }

    /// Writes every later entry to aPath (truncated); false with a warning when it cannot be made.
    bool OpenFile(const std::string& aPath);
    void CloseFile();
    /// One entry as the file's JSON line (without the newline).
    [[nodiscard]] static std::string ToJsonLine(const JournalEntry& aEntry);

    HandlerList<const JournalEntry&> EventRecorded;

private:
    std::vector<JournalEntry> _entries;
    int64_t _sequence = 0;
    double _now = 0.0;
    std::FILE* _file = nullptr;
};

} // namespace Platform
