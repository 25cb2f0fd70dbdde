/*
 * Edits scene files as text, one object entry per line, so that a change to one object leaves the
 * other lines as they were. Read splits a file into lines and notes each entry's id, parent and
 * name; Text joins them again and Build makes real objects from the result. The editing functions
 * take one line and return the new one, so the caller has to store it, and any changed id, parent
 * or name, back in the list.
 */
#include "platform/assets/SceneLines.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/assets/Assets.h"
#include "platform/assets/SceneFile.h"
#include "platform/core/Files.h"

namespace Platform {
namespace {

using Json = nlohmann::ordered_json;

// Read demands exactly this beginning and Text writes it, so the two must change together with the
// tail.
constexpr const char* kHead = "{\n  \"objects\": [\n";
constexpr const char* kTail = "\n  ]\n}\n";

// The files' style: ", " and ": " between items, no line breaks.
void Print(const Json& aValue, std::string& aOut) {
    // Written by hand because dump() either leaves out the spaces or breaks lines. The result
    // looks like {"id": 1, "tags": ["a", "b"]}. Keys and plain values still go through dump(),
    // which does the quoting and escapes line breaks inside texts, so an entry stays on one line.
    if (aValue.is_object()) {
        aOut += '{';
        bool first = true;
        for (const auto& [key, value] : aValue.items()) {
            if (!first)
                aOut += ", ";
            first = false;
            aOut += Json(key).dump();
            aOut += ": ";
            Print(value, aOut);
        }
        aOut += '}';
    } else if (aValue.is_array()) {
        aOut += '[';
        bool first = true;
        for (const auto& value : aValue) {
            if (!first)
                aOut += ", ";
            first = false;
            Print(value, aOut);
        }
        aOut += ']';
    } else {
        aOut += aValue.dump();
    }
}

std::string Printed(const Json& aValue) {
    std::string out;
    Print(aValue, out);
    return out;
}

std::optional<Json> ParseLine(const std::string& aLine) {
    // The false turns exceptions off: bad text comes back as a discarded value, which is tested
    // below.
    Json parsed = Json::parse(aLine, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        return std::nullopt;
    return parsed;
}

} // namespace

std::optional<SceneLines> SceneLines::Read(const std::string& aFile) {
    std::string error;
    const std::optional<std::string> text = Files::ReadText(aFile, &error);
    if (!text) {
        AssetWarning("[Assets] Scene file `" + aFile + "` cannot be read: " + error);
        return std::nullopt;
    }
    const std::string& all = *text;
    const std::string head = kHead;
    // Without kTail's last line break, so a file that ends right after the brace is accepted too.
    const std::string tail = "\n  ]\n}";
    if (all.compare(0, head.size(), head) != 0 || all.rfind(tail) == std::string::npos) {
        AssetWarning("[Assets] Scene file `" + aFile + "` is not in the one-object-a-line form; not rewritten");
        return std::nullopt;
    }
    SceneLines lines;
    lines.file = aFile;
    const size_t end = all.rfind(tail);
    size_t at = head.size();
    while (at < end) {
        // The tail begins with the line break that closes the last entry, so the last line ends at
        // `end`.
        size_t next = all.find('\n', at);
        if (next == std::string::npos || next > end)
            next = end;
        std::string line = all.substr(at, next - at);
        at = next + 1;
        const size_t indent = line.find_first_not_of(' ');
        if (indent == std::string::npos)
            continue;
        line = line.substr(indent);
        // The comma belongs to the list and not to the entry. `    {"id": 1},` is kept as `{"id":
        // 1}`, which parses alone, and Text puts the comma back.
        if (!line.empty() && line.back() == ',')
            line.pop_back();
        const std::optional<Json> entry = ParseLine(line);
        // One unreadable line refuses the whole file, since writing back the rest would lose that
        // entry.
        if (!entry) {
            AssetWarning("[Assets] Scene file `" + aFile + "` has a line that is not one object entry; not rewritten");
            return std::nullopt;
        }
        Line parsed;
        parsed.text = line;
        // -1 marks an id, or below a parent, that is absent or not a whole number.
        parsed.id = entry->contains("id") && (*entry)["id"].is_number_integer() ? (*entry)["id"].get<int64_t>() : -1;
        parsed.parent = entry->contains("parent") && (*entry)["parent"].is_number_integer() ? (*entry)["parent"].get<int64_t>() : -1;
        parsed.name = entry->contains("name") && (*entry)["name"].is_string() ? (*entry)["name"].get<std::string>() : std::string();
        lines.objects.push_back(std::move(parsed));
    }
    return lines;
}

std::string SceneLines::Text() const {
    std::string out = kHead;
    for (size_t i = 0; i < objects.size(); ++i) {
        out += "    ";
        out += objects[i].text;
        // Every entry but the last gets a comma; the last one's line break comes from the tail.
        if (i + 1 < objects.size())
            out += ",\n";
    }
    out += kTail;
    return out;
}

std::vector<std::unique_ptr<SceneObject>> SceneLines::Build(std::unordered_map<int64_t, SceneObject*>& aIds) const {
    // The text is parsed again because SceneFile takes the plain JSON type, while this code uses
    // the ordered one to keep keys in their written order. If parsing fails, aIds is left
    // untouched.
    const std::optional<nlohmann::json> document = ParseJsonFile(file, Text());
    if (!document)
        return {};
    ReadContext context;
    context.file = file;
    return SceneFile::Build(*document, context, &aIds);
}

std::string SceneLines::SetComponentField(const std::string& aLine, const std::string& aComponent, int aOccurrence,
                                          const std::string& aField, const std::string& aValue) {
    std::optional<Json> entry = ParseLine(aLine);
    // aValue is JSON text, so a string needs its quotes: "abc" with them is a value, a bare abc is
    // not and returns the line unchanged.
    Json value = Json::parse(aValue, nullptr, false);
    if (!entry || value.is_discarded())
        return aLine;
    if (entry->contains("components") && (*entry)["components"].is_array()) {
        int seen = 0;
        for (Json& component : (*entry)["components"]) {
            // `seen` goes up only on components of the right type, as the && stops earlier. For
            // types A, B, A, occurrence 1 of A is the third component.
            if (component.is_object() && component.value("type", std::string()) == aComponent && seen++ == aOccurrence) {
                component["fields"][aField] = value;
                return Printed(*entry);
            }
        }
    }
    // Only occurrence 0 can be reached this way, since an override carries no occurrence number
    // and ApplyOverride takes the first match.
    if (entry->contains("template") && aOccurrence == 0) {
        // A template copy: the field goes in as an override on its root, replacing an older one.
        Json& overrides = (*entry)["overrides"];
        if (!overrides.is_array())
            overrides = Json::array();
        for (Json& item : overrides) {
            if (item.is_object() && item.value("path", std::string()) == "" && item.value("component", std::string()) == aComponent &&
                item.value("field", std::string()) == aField) {
                item["value"] = value;
                return Printed(*entry);
            }
        }
        overrides.push_back(Json{{"path", ""}, {"component", aComponent}, {"field", aField}, {"value", value}});
        return Printed(*entry);
    }
    AssetWarning("[Assets] An object entry has no `" + aComponent + "` to set `" + aField + "` on; the line stays");
    return aLine;
}

std::string SceneLines::RemoveComponents(const std::string& aLine, const std::vector<std::string>& aTypes) {
    std::optional<Json> entry = ParseLine(aLine);
    if (!entry || !entry->contains("components") || !(*entry)["components"].is_array())
        return aLine;
    Json kept = Json::array();
    bool removed = false;
    for (const Json& component : (*entry)["components"]) {
        const std::string type = component.is_object() ? component.value("type", std::string()) : std::string();
        if (std::find(aTypes.begin(), aTypes.end(), type) != aTypes.end()) {
            removed = true;
            continue;
        }
        kept.push_back(component);
    }
    // With nothing to remove, the line goes back as it came, without being printed anew.
    if (!removed)
        return aLine;
    // An empty list is dropped together with its key.
    if (kept.empty())
        entry->erase("components");
    else
        (*entry)["components"] = kept;
    return Printed(*entry);
}

std::string SceneLines::AddComponent(const std::string& aLine, const std::string& aEntry) {
    std::optional<Json> entry = ParseLine(aLine);
    Json component = Json::parse(aEntry, nullptr, false);
    if (!entry || component.is_discarded())
        return aLine;
    // [] adds the key as null when it is missing, and the test below turns that into a list.
    Json& components = (*entry)["components"];
    if (!components.is_array())
        components = Json::array();
    components.push_back(component);
    return Printed(*entry);
}

} // namespace Platform
