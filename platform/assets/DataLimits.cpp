/*
 * Keeps data files and the messages about them within bounds. Parse turns text into JSON without
 * throwing and refuses documents that nest too deeply, Preview shortens a value for a message, and
 * EscapeForLog keeps control characters out of log lines. Depth and Preview walk a document with a
 * stack of their own instead of recursion, so deep nesting does not use up the call stack. The
 * table of number ranges per type and field is separate from this and guarded by a mutex.
 */
#include "platform/assets/DataLimits.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/LogSink.h"

namespace Platform {
namespace {

using Json = nlohmann::json;

// A bounded writer: stops taking text once it holds more than it may show.
struct PreviewText {
    std::string text;
    // Full means one byte over the limit, not at it, and that extra byte tells Preview that
    // something was cut. Were the limit 80, a text of 80 bytes would be shown whole and one of 81
    // shortened.
    [[nodiscard]] bool Full() const { return text.size() > DataLimits::kPreviewLength; }
    void Add(std::string_view aPart) {
        // Below Full the size is at most the limit, so this count is at least 1 and cannot wrap.
        if (!Full())
            text.append(aPart.substr(0, DataLimits::kPreviewLength + 1 - text.size()));
    }
};

struct FieldLimits {
    std::mutex mutex;
    std::map<std::pair<std::type_index, std::string>, DataLimits::Range> ranges;
};

FieldLimits& Limits() {
    static FieldLimits limits;
    return limits;
}

} // namespace

void DataLimits::LimitField(std::type_index aType, const std::string& aField, int64_t aMin, int64_t aMax) {
    std::lock_guard lock(Limits().mutex);
    Limits().ranges[{aType, aField}] = Range{aMin, aMax};
}

// The range is copied out while the lock is held, so the caller can use it freely afterwards. A
// field without a limit gives nullopt.
std::optional<DataLimits::Range> DataLimits::FieldLimit(std::type_index aType, const std::string& aField) {
    std::lock_guard lock(Limits().mutex);
    const auto found = Limits().ranges.find({aType, aField});
    return found != Limits().ranges.end() ? std::optional<Range>(found->second) : std::nullopt;
}

// A plain value has depth 0, [] has 1 and {"a":[1]} has 2. The walk ends once aStopAt is reached,
// so a result that high means "at least this deep".
int DataLimits::Depth(const Json& aValue, int aStopAt) {
    std::vector<std::pair<const Json*, int>> pending{{&aValue, 0}};
    int deepest = 0;
    while (!pending.empty()) {
        const auto [value, depth] = pending.back();
        pending.pop_back();
        // Children are queued only if they are containers, so this catches the case where aValue
        // itself is a plain value.
        if (!value->is_structured())
            continue;
        const int inner = depth + 1;
        deepest = std::max(deepest, inner);
        if (deepest >= aStopAt)
            return deepest;
        for (const Json& child : *value)
            if (child.is_structured())
                pending.emplace_back(&child, inner);
    }
    return deepest;
}

std::string DataLimits::DepthProblem(const Json& aDocument) {
    const int depth = Depth(aDocument);
    if (depth <= kMaxDepth)
        return {};
    return "nests " + std::to_string(depth) + " levels deep, more than the " + std::to_string(kMaxDepth) + " allowed";
}

std::string DataLimits::Preview(const Json& aValue) {
    PreviewText out;
    // Each step either writes a value or a closing bracket; containers push their items in reverse.
    struct Step {
        const Json* value = nullptr;
        const std::string* key = nullptr;
        bool comma = false;
        char closing = 0;
    };
    // The last step runs first. For [1,2] the array writes "[" and pushes the closing bracket,
    // then 2 with its comma, then 1, so the text grows as "[1", "[1,2" and "[1,2]".
    std::vector<Step> steps{{&aValue}};
    while (!steps.empty() && !out.Full()) {
        const Step step = steps.back();
        steps.pop_back();
        if (step.closing != 0) {
            out.Add(std::string_view(&step.closing, 1));
            continue;
        }
        if (step.comma)
            out.Add(",");
        // Dumping the key adds quotes and escapes. The replace handler matters because dump would
        // otherwise throw on invalid UTF-8.
        if (step.key != nullptr)
            out.Add(Json(*step.key).dump(-1, ' ', false, Json::error_handler_t::replace) + ":");
        const Json& value = *step.value;
        if (value.is_object()) {
            out.Add("{");
            steps.push_back({nullptr, nullptr, false, '}'});
            // Only the items that can still show are queued.
            std::vector<Step> items;
            // Each item writes at least one byte, so kPreviewLength + 1 of them are enough to fill
            // the text, however large the container is.
            for (auto it = value.begin(); it != value.end() && items.size() <= kPreviewLength; ++it)
                items.push_back({&it.value(), &it.key(), !items.empty()});
            steps.insert(steps.end(), items.rbegin(), items.rend());
        } else if (value.is_array()) {
            out.Add("[");
            steps.push_back({nullptr, nullptr, false, ']'});
            std::vector<Step> items;
            for (size_t i = 0; i < value.size() && items.size() <= kPreviewLength; ++i)
                items.push_back({&value[i], nullptr, !items.empty()});
            steps.insert(steps.end(), items.rbegin(), items.rend());
        } else if (value.is_string() && value.get_ref<const std::string&>().size() > kPreviewLength) {
            // Cutting before the dump avoids escaping a huge string. The cut may split a UTF-8
            // character, which the replace handler then covers.
            out.Add(Json(value.get_ref<const std::string&>().substr(0, kPreviewLength + 1))
                        .dump(-1, ' ', false, Json::error_handler_t::replace));
        } else {
            out.Add(value.dump(-1, ' ', false, Json::error_handler_t::replace));
        }
    }
    std::string text = std::move(out.text);
    // A shortened text is exactly kPreviewLength bytes long, dots included.
    return text.size() > kPreviewLength ? text.substr(0, kPreviewLength - 3) + "..." : text;
}

std::optional<Json> DataLimits::Parse(std::string_view aSender, const std::string& aFile, std::string_view aText) {
    // The last argument turns exceptions off; a syntax error, and empty text too, comes back as a
    // discarded value.
    Json document = Json::parse(aText, nullptr, false);
    const std::string where = "[" + std::string(aSender) + "] `" + EscapeForLog(aFile) + "`";
    if (document.is_discarded()) {
        LogSink::Write(LogSeverity::Warning, where + " is not valid JSON; nothing loaded from it");
        return std::nullopt;
    }
    if (const std::string problem = DepthProblem(document); !problem.empty()) {
        LogSink::Write(LogSeverity::Warning, where + " " + problem + "; nothing loaded from it");
        return std::nullopt;
    }
    return document;
}

std::string EscapeForLog(std::string_view aText) {
    std::string out;
    out.reserve(aText.size());
    for (const char c : aText) {
        // Plain char may be signed, and bytes from 0x80 up would then be negative and pass for
        // control characters. As unsigned values they go through unchanged, which keeps UTF-8 text
        // readable, while 0x1B becomes "\x1b".
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (byte < 0x20 || byte == 0x7F) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02x", byte);
            out += buffer;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace Platform
