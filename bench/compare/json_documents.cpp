// Our documents against nlohmann-json (and RapidJSON, the far mark, when present): parsing the
// same text and writing the same tree, on a progress document of about 10 KB and one of about 1 MB.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#if VEXMIRE_HAVE_RAPIDJSON
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#endif

#include <cstdint>
#include <string>

#include "framework/json/KelJSON.h"

namespace {

using Kelmont::KelJSON;
using Kelmont::KelJSONNode;

// Level records as the progress documents hold them, until the text has about aBytes.
KelJSONNode Document(size_t aBytes) {
    const KelJSONNode root = KelJSONNode::NewObject();
    root["version"].SetAsInt(1);
    const KelJSONNode levels = root["levels"].AsArray();
    // Checking the size writes the whole tree, so it happens once per 64 records, and the text can
    // overshoot aBytes by up to one batch. Both loops advance level: the first batch numbers its
    // records 0 to 63, the second 65 to 128.
    for (int level = 0; root.ToString().size() < aBytes; ++level) {
        for (int i = 0; i < 64; ++i, ++level) {
            const KelJSONNode entry = levels[levels.NumChildren()];
            // Levels 0, 5, 10 and so on carry quotes in their names, so parsing and writing also
            // have to deal with escapes.
            entry["name"].SetValue("level_" + std::to_string(level) + (level % 5 == 0 ? " \"bonus\"" : ""));
            entry["kills"].SetAsInt(level * 7);
            entry["time"].SetAsFloat(61.25f + static_cast<float>(level));
            entry["stars"].Add(KelJSONNode::NewData(true)).Add(KelJSONNode::NewData(false)).Add(KelJSONNode::NewData(level % 3 == 0));
        }
    }
    return root;
}

// Both texts are built on the first call, whichever size is asked for, and kept for the rest of
// the process. Each benchmark first calls this ahead of its timed loop, so the building is not
// timed, and all parsers read the same bytes, written by KelJSON.
const std::string& Text(int64_t aBytes) {
    static const std::string small = Document(10 * 1024).ToString();
    static const std::string large = Document(1024 * 1024).ToString();
    return aBytes <= 10 * 1024 ? small : large;
}

void ParseOurs(benchmark::State& aState) {
    const std::string& text = Text(aState.range(0));
    for (auto _ : aState)
        benchmark::DoNotOptimize(KelJSON::Parse(text));
    aState.SetBytesProcessed(static_cast<int64_t>(aState.iterations()) * static_cast<int64_t>(text.size()));
}

// The rate counts the bytes of the source text, not of what ToString returns, so the writers are
// measured against the same number even where their formatting differs.
void WriteOurs(benchmark::State& aState) {
    const KelJSONNode root = KelJSON::Parse(Text(aState.range(0))).Root();
    for (auto _ : aState)
        benchmark::DoNotOptimize(root.ToString());
    aState.SetBytesProcessed(static_cast<int64_t>(aState.iterations()) * static_cast<int64_t>(Text(aState.range(0)).size()));
}

// The parsed value is a temporary that dies at the end of its statement, so each pass pays for
// freeing the tree as well as for building it.
void ParseNlohmann(benchmark::State& aState) {
    const std::string& text = Text(aState.range(0));
    for (auto _ : aState)
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
    aState.SetBytesProcessed(static_cast<int64_t>(aState.iterations()) * static_cast<int64_t>(text.size()));
}

void WriteNlohmann(benchmark::State& aState) {
    const nlohmann::json root = nlohmann::json::parse(Text(aState.range(0)));
    for (auto _ : aState)
        benchmark::DoNotOptimize(root.dump());
    aState.SetBytesProcessed(static_cast<int64_t>(aState.iterations()) * static_cast<int64_t>(Text(aState.range(0)).size()));
}

#if VEXMIRE_HAVE_RAPIDJSON
void ParseRapidJson(benchmark::State& aState) {
    const std::string& text = Text(aState.range(0));
    for (auto _ : aState) {
        rapidjson::Document document;
        document.Parse(text.c_str(), text.size());
        benchmark::DoNotOptimize(document.HasParseError());
    }
    aState.SetBytesProcessed(static_cast<int64_t>(aState.iterations()) * static_cast<int64_t>(text.size()));
}

void WriteRapidJson(benchmark::State& aState) {
    const std::string& text = Text(aState.range(0));
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    for (auto _ : aState) {
        // Buffer and writer start afresh on each pass, so growing the buffer is paid for every
        // time, as it is for the writers that return a new string.
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        document.Accept(writer);
        benchmark::DoNotOptimize(buffer.GetString());
    }
    aState.SetBytesProcessed(static_cast<int64_t>(aState.iterations()) * static_cast<int64_t>(text.size()));
}
#endif

// Text() compares against its own 10 * 1024, so the two sizes must stay on either side of that
// limit: 10240 still gives the small text, 10241 would give the large one.
constexpr int64_t kSmall = 10 * 1024;
constexpr int64_t kLarge = 1024 * 1024;

BENCHMARK(ParseOurs)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(ParseNlohmann)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(WriteOurs)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(WriteNlohmann)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
#if VEXMIRE_HAVE_RAPIDJSON
BENCHMARK(ParseRapidJson)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(WriteRapidJson)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
#endif

} // namespace

BENCHMARK_MAIN();
