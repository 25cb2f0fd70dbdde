#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

namespace Platform {

/// A key-value store of ints, floats and strings kept in one JSON file. Values live in memory
/// and reach the file on `Save` (and when the application quits or is paused). The file is
/// replaced atomically, so a crash leaves either the old or the new store, never a torn one.
/// A file that cannot be read as a store is set aside (renamed with a ".corrupt-…" suffix) with
/// a warning, and the store starts empty. A key holds one value of one type: setting it again
/// replaces the value and its type; a read of another type gives the default.
/// File form: {"format": "vexmire-preferences", "version": 1, "values": {key: {"type", "value"}}}
/// with type "int", "float", "string" or "bytes" (hex, for a string that is not UTF-8). A float
/// that is not finite is the string "nan", "inf" or "-inf". A key that is not UTF-8 is written as
/// "bytes:" + its hex, with a "keyBytes" field holding the hex the key reads back from.
class PrefsStore {
public:
    /// aFilePath is where the store lives; it is read at once (a missing file is an empty store).
    explicit PrefsStore(std::string aFilePath);
    PrefsStore(const PrefsStore&) = delete; // one owner per file
    PrefsStore& operator=(const PrefsStore&) = delete;

    void SetInt(std::string_view aKey, int aValue);
    void SetFloat(std::string_view aKey, float aValue);
    void SetString(std::string_view aKey, std::string_view aValue);
    [[nodiscard]] int GetInt(std::string_view aKey, int aDefault = 0) const;
    [[nodiscard]] float GetFloat(std::string_view aKey, float aDefault = 0.0f) const;
    [[nodiscard]] std::string GetString(std::string_view aKey, std::string_view aDefault = "") const;
    [[nodiscard]] bool HasKey(std::string_view aKey) const;
    void DeleteKey(std::string_view aKey);
    void DeleteAll();

    /// Writes the store to its file when anything changed since the last save; false (with a
    /// warning) when the file could not be written, the values then stay in memory and dirty.
    bool Save();
    /// Changes made since the last save or load.
    [[nodiscard]] bool IsDirty() const;
    [[nodiscard]] const std::string& FilePath() const { return _filePath; }
    [[nodiscard]] size_t Count() const;

    /// The file's text for the current values (what Save writes).
    [[nodiscard]] std::string ToText() const;

private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    void SetAside(const std::string& aReason);
    void MarkChanged(); // with _mutex held

    std::string _filePath;
    std::map<std::string, Value, std::less<>> _values;
    mutable std::mutex _mutex; // the store is a main-thread service; the lock only keeps stray callers safe
    bool _dirty = false;
    uint64_t _revision = 0; // counts changes, so a save can tell whether one came in meanwhile
};

} // namespace Platform
