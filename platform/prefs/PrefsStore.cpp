/*
 * Holds typed preferences in memory and converts them to and from a JSON document. The constructor
 * loads the file, skipping bad entries one by one and renaming a file whose JSON, format or
 * version does not fit. Setters and deletions change the map under _mutex and go through
 * MarkChanged, whose flag and counter tell Save whether to write and whether the written text is
 * still current. ToText and Load mirror each other, so a new value type or spelling has to be
 * added to both.
 */
#include "platform/prefs/PrefsStore.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "platform/assets/DataLimits.h"
#include "platform/core/AsciiText.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/LogSink.h"
#include "platform/core/TextCodec.h"

namespace Platform {
namespace {

// Load compares both constants with the file, so changing either makes it set aside the files
// written before.
constexpr const char* kFormat = "vexmire-preferences";
constexpr int kVersion = 1;

void Warn(const std::string& aText) { LogSink::Write(LogSeverity::Warning, "[Prefs] " + aText); }

// True when the bytes are well-formed UTF-8 (JSON text must be); other strings are stored as hex.
bool IsValidUtf8(std::string_view aText) { return TextCodec::Utf16ToUtf8(TextCodec::Utf8ToUtf16(aText)) == aText; }

std::string ToHex(std::string_view aBytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (char c : aBytes) {
        // Without the unsigned cast a byte of 0x80 or more could be negative and index outside the
        // digits. Byte 0xE9 gives 14 and 9, so "e9".
        const auto b = static_cast<unsigned char>(c);
        out += digits[b >> 4];
        out += digits[b & 0xF];
    }
    return out;
}

// Reverses ToHex: "e9" gives 14 * 16 + 9 = 233. An odd length or a non-hex character gives
// nullopt, whereas an empty input gives an empty string, which is a valid value.
std::optional<std::string> FromHex(std::string_view aHex) {
    if (aHex.size() % 2 != 0)
        return std::nullopt;
    std::string out;
    for (size_t i = 0; i < aHex.size(); i += 2) {
        const int high = AsciiText::HexDigitValue(aHex[i]);
        const int low = AsciiText::HexDigitValue(aHex[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out += static_cast<char>(high * 16 + low);
    }
    return out;
}

// The float a "nan", "inf" or "-inf" entry stands for (JSON has no number for them).
std::optional<float> NonFinite(std::string_view aText) {
    // Matches exactly the spellings ToText writes; for other text the caller reports the entry as
    // malformed.
    if (aText == "nan")
        return std::numeric_limits<float>::quiet_NaN();
    if (aText == "inf")
        return std::numeric_limits<float>::infinity();
    if (aText == "-inf")
        return -std::numeric_limits<float>::infinity();
    return std::nullopt;
}

// A file-system-safe stamp of the current UTC time: 20261224T180000Z.
std::string Stamp() {
    const DateTime now = Clock::UtcNow();
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02dT%02d%02d%02dZ", now.year, now.month, now.day, now.hour, now.minute, now.second);
    return buffer;
}

} // namespace

PrefsStore::PrefsStore(std::string aFilePath) : _filePath(std::move(aFilePath)) { Load(); }

// Does not lock: _mutex is not recursive and the callers already hold it.
void PrefsStore::MarkChanged() {
    _dirty = true;
    ++_revision;
}

// Runs from the constructor, before another thread can reach the object, so it takes no lock. It
// fills _values without MarkChanged, which leaves a freshly loaded store clean.
void PrefsStore::Load() {
    // A writer killed mid-save leaves only its temporary file; the store itself is whole.
    Files::RemoveStaleTemporaries(_filePath);
    if (!Files::Exists(_filePath)) {
        return;
    }
    std::string error;
    const auto text = Files::ReadText(_filePath, &error);
    if (!text) {
        Warn("The preferences file could not be read (" + error + "); the store starts empty and the next save replaces it");
        return;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, tested next.
    const nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    if (document.is_discarded()) {
        SetAside("it is not valid JSON");
        return;
    }
    if (!document.is_object() || document.value("format", "") != kFormat || !document.contains("values") ||
        !document["values"].is_object()) {
        SetAside("it is not a preferences document");
        return;
    }
    // Checked after the format, so the version is only judged in a document known to be of this
    // kind. A file with another version is set aside whole, not converted.
    if (!document.contains("version") || !document["version"].is_number_integer() || document["version"].get<int>() != kVersion) {
        SetAside("its version is not " + std::to_string(kVersion));
        return;
    }
    for (const auto& [written, entry] : document["values"].items()) {
        // A key that is not UTF-8 is written as its hex bytes, with "keyBytes" holding them.
        std::string key = written;
        if (entry.is_object() && entry.contains("keyBytes")) {
            const auto bytes = entry["keyBytes"].is_string() ? FromHex(entry["keyBytes"].get<std::string>()) : std::nullopt;
            if (!bytes) {
                Warn("The entry `" + EscapeForLog(written) + "` of `" + _filePath + "` has a malformed \"keyBytes\"; it is skipped");
                continue;
            }
            // The written name of such an entry is only a label; from here on the decoded bytes
            // are the key.
            key = *bytes;
        }
        const std::string type = entry.is_object() ? entry.value("type", "") : "";
        // Stays null when the entry is not an object or has no "value"; each branch below tests
        // that first, and such an entry ends at the warning.
        const nlohmann::json* value = entry.is_object() && entry.contains("value") ? &entry["value"] : nullptr;
        if (value != nullptr && type == "int" && value->is_number_integer()) {
            // Read as 64 bits so the range can be tested before narrowing. 3000000000 exceeds the
            // int maximum of 2147483647, so it skips the `continue` and reaches the warning below.
            const auto number = value->get<int64_t>();
            if (number >= INT32_MIN && number <= INT32_MAX) {
                _values[key] = static_cast<int>(number);
                continue;
            }
        } else if (value != nullptr && type == "float" && value->is_number()) {
            // ToText widened the float to a double, which is exact, so narrowing gives the same
            // float back: 0.1f is written as about 0.100000001490116 and returns as 0.1f.
            _values[key] = static_cast<float>(value->get<double>());
            continue;
        } else if (value != nullptr && type == "float" && value->is_string()) {
            if (const auto special = NonFinite(value->get<std::string>())) {
                _values[key] = *special;
                continue;
            }
        } else if (value != nullptr && type == "string" && value->is_string()) {
            _values[key] = value->get<std::string>();
            continue;
        } else if (value != nullptr && type == "bytes" && value->is_string()) {
            // Decoded bytes become an ordinary string value; the "bytes" type exists only in the
            // file, and ToText chooses it again from the content.
            if (auto bytes = FromHex(value->get<std::string>())) {
                _values[key] = std::move(*bytes);
                continue;
            }
        }
        // Reached by an entry that no branch accepted, including one of the right type whose value
        // was out of range or could not be decoded. The other entries still load.
        Warn("The entry `" + EscapeForLog(key) + "` of `" + _filePath + "` is malformed; it is skipped");
    }
}

// Moves the file instead of deleting it, so its contents can still be recovered by hand. The time
// stamp in the new name keeps files set aside at different seconds apart. Nothing has been put in
// _values when Load calls this, so the store is empty either way.
void PrefsStore::SetAside(const std::string& aReason) {
    const std::string aside = _filePath + ".corrupt-" + Stamp();
    std::string error;
    if (Files::Move(_filePath, aside, &error)) {
        Warn("The preferences file `" + _filePath + "` is corrupt (" + aReason + "); it was set aside as `" + aside +
             "` and the store starts empty");
        return;
    }
    Warn("The preferences file `" + _filePath + "` is corrupt (" + aReason + ") and could not be set aside (" + error +
         "); the store starts empty and the next save replaces it");
}

void PrefsStore::SetInt(std::string_view aKey, int aValue) {
    std::lock_guard lock(_mutex);
    // Replaces the old value together with its type. The store is marked changed even when the new
    // value equals the old one.
    _values.insert_or_assign(std::string(aKey), aValue);
    MarkChanged();
}

void PrefsStore::SetFloat(std::string_view aKey, float aValue) {
    std::lock_guard lock(_mutex);
    _values.insert_or_assign(std::string(aKey), aValue);
    MarkChanged();
}

void PrefsStore::SetString(std::string_view aKey, std::string_view aValue) {
    std::lock_guard lock(_mutex);
    _values.insert_or_assign(std::string(aKey), std::string(aValue));
    MarkChanged();
}

int PrefsStore::GetInt(std::string_view aKey, int aDefault) const {
    std::lock_guard lock(_mutex);
    const auto it = _values.find(aKey);
    // The type test has to come before std::get, which throws on another alternative. Nothing is
    // converted: a key holding the float 3.0 gives aDefault here.
    return it != _values.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : aDefault;
}

float PrefsStore::GetFloat(std::string_view aKey, float aDefault) const {
    std::lock_guard lock(_mutex);
    const auto it = _values.find(aKey);
    return it != _values.end() && std::holds_alternative<float>(it->second) ? std::get<float>(it->second) : aDefault;
}

std::string PrefsStore::GetString(std::string_view aKey, std::string_view aDefault) const {
    std::lock_guard lock(_mutex);
    const auto it = _values.find(aKey);
    return it != _values.end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second)
                                                                                  : std::string(aDefault);
}

bool PrefsStore::HasKey(std::string_view aKey) const {
    std::lock_guard lock(_mutex);
    return _values.find(aKey) != _values.end();
}

void PrefsStore::DeleteKey(std::string_view aKey) {
    std::lock_guard lock(_mutex);
    const auto it = _values.find(aKey);
    // Deleting an absent key leaves the store clean, so it does not cause a file write.
    if (it != _values.end()) {
        _values.erase(it);
        MarkChanged();
    }
}

void PrefsStore::DeleteAll() {
    std::lock_guard lock(_mutex);
    if (!_values.empty()) {
        _values.clear();
        MarkChanged();
    }
}

bool PrefsStore::IsDirty() const {
    std::lock_guard lock(_mutex);
    return _dirty;
}

size_t PrefsStore::Count() const {
    std::lock_guard lock(_mutex);
    return _values.size();
}

// Builds the whole document under the lock, so the text is one consistent state. Callers must not
// hold _mutex, since locking it twice on one thread is not allowed.
std::string PrefsStore::ToText() const {
    std::lock_guard lock(_mutex);
    nlohmann::json values = nlohmann::json::object();
    // Entries with non-UTF-8 keys wait here until the text keys have taken their names, as those
    // must appear unchanged.
    std::vector<std::pair<std::string, nlohmann::json>> byteKeys;
    for (const auto& [key, value] : _values) {
        nlohmann::json entry;
        if (std::holds_alternative<int>(value)) {
            entry = {{"type", "int"}, {"value", std::get<int>(value)}};
        } else if (std::holds_alternative<float>(value)) {
            const float number = std::get<float>(value);
            if (std::isfinite(number)) {
                entry = {{"type", "float"}, {"value", static_cast<double>(number)}};
            } else {
                entry = {{"type", "float"}, {"value", std::isnan(number) ? "nan" : number > 0 ? "inf" : "-inf"}};
            }
        } else if (IsValidUtf8(std::get<std::string>(value))) {
            entry = {{"type", "string"}, {"value", std::get<std::string>(value)}};
        } else {
            entry = {{"type", "bytes"}, {"value", ToHex(std::get<std::string>(value))}};
        }
        if (IsValidUtf8(key)) {
            values[key] = std::move(entry);
        } else {
            entry["keyBytes"] = ToHex(key);
            byteKeys.emplace_back("bytes:" + ToHex(key), std::move(entry));
        }
    }
    // Their written names only need to differ from every other name; the key comes from "keyBytes".
    for (auto& [name, entry] : byteKeys) {
        // If a text key is itself called "bytes:61ff", the entry for the key with bytes 61 ff
        // becomes "bytes:61ff~" instead of overwriting it.
        while (values.contains(name))
            name += "~";
        values[name] = std::move(entry);
    }
    const nlohmann::json document = {{"format", kFormat}, {"version", kVersion}, {"values", std::move(values)}};
    // Strings that fail the UTF-8 test were turned into hex above; the replace handler makes the
    // dump substitute a character rather than throw should it still reject one.
    return document.dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool PrefsStore::Save() {
    // A clean store is still written when its file is missing, so saving a new, empty store
    // creates the file.
    if (!IsDirty() && Files::Exists(_filePath)) {
        return true;
    }
    uint64_t revision = 0;
    {
        std::lock_guard lock(_mutex);
        // Taken before ToText on purpose. A change between the two is in the text yet leaves the
        // store dirty, costing one extra save; in the reverse order it could be missing from the
        // text and still be marked as saved. The lock is released because ToText takes it itself,
        // and so that the file write does not block other callers.
        revision = _revision;
    }
    const std::string text = ToText();
    std::string error;
    if (!Files::WriteAtomic(_filePath, text, &error)) {
        Warn("The preferences could not be saved (" + error + "); they stay in memory until the next save");
        return false;
    }
    // If the revision was 5 at the start and a setter made it 6 during the write, the store stays
    // dirty and the next Save writes again.
    std::lock_guard lock(_mutex);
    _dirty = _revision != revision; // a change made while writing still needs a save
    return true;
}

} // namespace Platform
