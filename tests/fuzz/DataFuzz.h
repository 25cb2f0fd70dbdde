#pragma once
// What every designer-data fuzz target shares: the input as text, a quiet log, and the rule that
// a refused document says so.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/LogSink.h"
#include "tests/fuzz/FuzzCheck.h"

namespace FuzzData {

inline std::string Text(const uint8_t* aData, size_t aSize) { return std::string(reinterpret_cast<const char*>(aData), aSize); }

// Every warning is one line: outside input quoted in it has its control characters escaped.
inline void CheckLines(const Platform::ScopedLogCapture& aCapture) {
    for (const Platform::LogEntry& entry : aCapture.Entries())
        FUZZ_CHECK(entry.text.find('\x1b') == std::string::npos, "no escape byte reaches a log line");
}

} // namespace FuzzData
