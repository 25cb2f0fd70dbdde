#include <benchmark/benchmark.h>

#include "bench/BurstParticles.h"
#include "bench/HeadlessFrame.h"

#include <memory>
#include <string>
#include <utility>

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/effects/KelEffect.h"
#include "framework/effects/KelEffectEngine.h"
#include "framework/effects/KelEffectNode.h"
#include "framework/effects/KelEffectSystem.h"
#include "framework/effects/KelParticle.h"
#include "framework/effects/KelParticleNode.h"
#include "framework/pools/KelPool.h"
#include "framework/pools/KelPoolPreset.h"
#include "platform/assets/Template.h"
#include "platform/render/Camera.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/RenderHooks.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/testing/TestHarness.h"

using namespace Platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The particle pool and the effect that bursts them, then one tick: every particle is live.
// Returns the effect system, or null when not all particles came out.
Kelmont::KelEffectSystem* BuildParticles(std::shared_ptr<Sprite> aSprite) {
    Kelmont::KelEngine::Shutdown();
    Kelmont::KelPool::Reset();
    AddBurstEffect(std::move(aSprite));
    auto& system = Kelmont::KelEngine::Add<Kelmont::KelEffectSystem>(Kelmont::KelEffectSystem::kPriority);
    (void)Kelmont::KelEffectEngine::GetEffect(kBurstEffect, {0, 0, 0}, 0.0f);
    system.Execute(kFrame, 1.0f);
    return Kelmont::KelEngine::GetNodes<Kelmont::KelParticleNode>()->Count() == kBurstParticles ? &system : nullptr;
}

void TearDown() {
    Kelmont::KelPool::Reset();
    Kelmont::KelEngine::Shutdown();
}

} // namespace

// 2 000 live particles of one effect, updated by the effect system and drawn at 1280 x 720
// headless, one frame per iteration; the frame is finished on the GPU (GraphicsDevice::Finish) inside the timing.
static void BM_FrameOf2000LiveParticles(benchmark::State& aState) {
    TestHarness harness;
    std::optional<HeadlessFrame> frame = OpenHeadlessFrame(aState, 4.0f);
    if (!frame)
        return;
    GraphicsDevice& device = *frame->device;
    Image pixels(16, 16);
    for (size_t i = 0; i < pixels.Pixels.size(); ++i)
        pixels.Pixels[i] = 255;
    Kelmont::KelEffectSystem* system = BuildParticles(Sprite::FromTexture(std::make_shared<Texture2D>(pixels, "Bench"), 64.0f, "Bench"));
    if (system == nullptr) {
        aState.SkipWithError("not every particle came out");
        return;
    }
    harness.Step(3);
    device.Finish();
    for (auto _ : aState) {
        system->Execute(kFrame, 1.0f);
        harness.Step(1);
        device.Finish();
    }
    aState.counters["particles"] = kBurstParticles;
    TearDown();
    frame->hooks.reset();
}
BENCHMARK(BM_FrameOf2000LiveParticles)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same particles without drawing: the effect system's update alone.
static void BM_UpdateOf2000LiveParticles(benchmark::State& aState) {
    TestHarness harness;
    Kelmont::KelEffectSystem* system = BuildParticles(nullptr);
    if (system == nullptr) {
        aState.SkipWithError("not every particle came out");
        return;
    }
    for (auto _ : aState)
        system->Execute(kFrame, 1.0f);
    aState.counters["particles"] = kBurstParticles;
    TearDown();
}
BENCHMARK(BM_UpdateOf2000LiveParticles)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

BENCHMARK_MAIN();
