#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Vexmire {

/// Orders the writes of documents that complete later than they start (saves serialised on a
/// worker): every write takes the next number when it starts, and a write that completes after a
/// newer write of the same key has been stored is stale and must be dropped. Main thread only.
class SaveSequence {
public:
    /// The number of a write starting now.
    uint64_t Start() { return ++_lastStarted; }
    /// Whether a newer write of aKey than aSequence has already been stored.
    [[nodiscard]] bool IsStale(std::string_view aKey, uint64_t aSequence) const {
        const auto found = _lastStored.find(aKey);
        return found != _lastStored.end() && found->second > aSequence;
    }
    /// The completion of the write aSequence of aKey (main thread): stores aText under aKey and
    /// saves the preferences to disk, unless a newer write of aKey is stored already, in which case
    /// the text is dropped with a verbose line. aSender names the writer in the log.
    void Complete(const std::string& aKey, uint64_t aSequence, const std::string& aText, const std::string& aSender);
    /// Records that the write aSequence of aKey has been stored.
    void Stored(std::string_view aKey, uint64_t aSequence) {
        auto found = _lastStored.find(aKey);
        if (found == _lastStored.end()) {
            _lastStored.emplace(std::string(aKey), aSequence);
        } else if (aSequence > found->second) {
            found->second = aSequence;
        }
    }

private:
    uint64_t _lastStarted = 0;
    std::map<std::string, uint64_t, std::less<>> _lastStored; // per key: the newest write stored
};

} // namespace Vexmire
