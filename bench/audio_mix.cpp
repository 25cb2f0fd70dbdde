// The mixer must fill a device block well inside its playing time: 1024 frames at 48 kHz last
// 21.3 ms, and a busy fight has a few dozen voices.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"

namespace {

void MixVoices(benchmark::State& aState) {
    Platform::AudioEngine engine(48000);
    auto mixer = Platform::AudioMixer::Create("Master");
    auto group = mixer->AddGroup("Sound");
    std::vector<float> samples(48000);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = std::sin(static_cast<float>(i) * 0.05f);
    auto clip = Platform::AudioClip::FromSamples("tone", 44100, 1, samples);
    std::vector<std::unique_ptr<Platform::AudioSource>> sources;
    for (int i = 0; i < aState.range(0); ++i) {
        auto source = std::make_unique<Platform::AudioSource>(&engine);
        source->SetClip(clip).SetLoop(true).SetPitch(0.8f + 0.01f * static_cast<float>(i)).SetOutputGroup(group);
        source->Play();
        sources.push_back(std::move(source));
    }
    std::vector<float> block(2 * 1024);
    for (auto _ : aState) {
        engine.Mix(block.data(), 1024);
        benchmark::DoNotOptimize(block.data());
    }
    aState.SetItemsProcessed(aState.iterations() * 1024 * aState.range(0));
}

} // namespace

BENCHMARK(MixVoices)->Arg(8)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
