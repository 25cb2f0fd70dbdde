// Throughput of the save-document paths: writing and reading a progress-sized document, and the
// record mapper on a settings-sized record.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "framework/json/KelJSON.h"
#include "platform/core/LogSink.h"

using Kelmont::KelJSON;
using Kelmont::KelJSONNode;

namespace {

// 100 levels with records and secrets, as the progress documents hold them.
KelJSONNode ProgressDocument() {
    const KelJSONNode root = KelJSONNode::NewObject();
    root["version"].SetAsInt(1);
    for (int level = 0; level < 100; ++level) {
        // Nodes are const yet written through, so a KelJSONNode acts as a handle: what is set on
        // entry lands in the tree under root.
        const KelJSONNode entry = root["levels"][level];
        entry["name"].SetValue("level_" + std::to_string(level));
        entry["kills"].SetAsInt(level * 7);
        // 61.25 plus a whole number is exact in binary floating point, so level 99 holds exactly
        // 160.25.
        entry["time"].SetAsFloat(61.25f + static_cast<float>(level));
        entry["stars"].Add(KelJSONNode::NewData(true)).Add(KelJSONNode::NewData(false)).Add(KelJSONNode::NewData(true));
    }
    return root;
}

struct Settings {
    // These defaults are the values measured, as the round trip starts from a default-built
    // Settings.
    int32_t version = 3;
    bool vsync = true;
    float music = 0.8f;
    float sounds = 0.6f;
    std::string language = "English";
    std::vector<int32_t> bindings{1, 2, 3, 4, 5, 6, 7, 8};
    static void Describe(Platform::TypeBuilder<Settings>& aType) {
        aType.Field("version", &Settings::version).Json("version");
        aType.Field("vsync", &Settings::vsync).Json("vsync");
        aType.Field("music", &Settings::music).Json("music");
        aType.Field("sounds", &Settings::sounds).Json("sounds");
        aType.Field("language", &Settings::language).Json("language");
        aType.Field("bindings", &Settings::bindings).Json("bindings");
    }
};

void WriteProgressDocument(benchmark::State& aState) {
    // Built ahead of the loop, so only the conversion to text is timed.
    const KelJSONNode root = ProgressDocument();
    for (auto _ : aState) {
        benchmark::DoNotOptimize(root.ToString());
    }
}
BENCHMARK(WriteProgressDocument);

void ParseProgressDocument(benchmark::State& aState) {
    const std::string text = ProgressDocument().ToString();
    for (auto _ : aState) {
        benchmark::DoNotOptimize(KelJSON::Parse(text));
    }
    // Total bytes are the iterations times the length of one text, from which the library derives
    // bytes per second.
    aState.SetBytesProcessed(static_cast<int64_t>(aState.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(ParseProgressDocument);

void SettingsRecordRoundTrip(benchmark::State& aState) {
    Settings settings;
    for (auto _ : aState) {
        // Each pass covers four steps: record to nodes, nodes to text, text to nodes, nodes to
        // record. The result goes back into the same settings, so one pass's output is the next
        // one's input.
        const std::string text = KelJSON::Serialize(settings).ToString();
        KelJSON::Deserialize(KelJSON::Parse(text).Root(), settings);
    }
}
BENCHMARK(SettingsRecordRoundTrip);

} // namespace

BENCHMARK_MAIN();
