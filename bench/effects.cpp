#include <benchmark/benchmark.h>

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

constexpr int kParticles = 2000;

constexpr float kFrame = 1.0f / 60.0f;

// A pool of aSize copies of a template made in code, as a loaded one would be.
void AddPool(std::shared_ptr<Template> aTemplate, int aSize) {
    Kelmont::KelPoolPreset::Item item;
    item.prefab = std::move(aTemplate);
    item.initialSize = aSize;
    Kelmont::KelPool::Add(item);
}

// One emitter that bursts every particle at once; they live for good, spin, drift, grow and fade
// over a long life, so every frame runs position, colour, scale, rotation and movement work on
// all of them, and the draw ordering sorted them by birth at the burst.
std::shared_ptr<Kelmont::KelEmitterPreset> Preset(std::shared_ptr<Template> aParticle) {
    auto preset = std::make_shared<Kelmont::KelEmitterPreset>();
    preset->burst.isExists = true;
    preset->burst.list = {{0.0f, kParticles, kParticles}};
    preset->emission.isExists = false;
    preset->source.templates = {std::move(aParticle)};
    preset->lifeTime.duration = 1.0e6f;
    preset->position.upperAngle = 360.0f;
    preset->position.rndToPositionX = {-6.0f, 6.0f};
    preset->position.rndToPositionY = {-3.5f, 3.5f};
    preset->position.rotate = true;
    preset->image.isExists = true;
    preset->image.sorting = true;
    preset->image.sortingMode = Kelmont::ESortingMode::OldestInFront;
    preset->image.sortingLayer = "Default";
    preset->colour.isExists = true;
    preset->colour.gradientColor = true;
    preset->colour.gradient.SetKeys({{Color(1, 0.8f, 0.3f), 0}, {Color(0.4f, 0.6f, 1), 1}}, {{1, 0}, {0.3f, 1}});
    preset->scale.animateScale = true;
    preset->scale.startScale = {0.3f, 0.3f};
    preset->scale.endScale = {1.0f, 1.0f};
    preset->scale.scaleCurveX = Curve({{0, 0, 1, 1}, {1, 1, 1, 1}});
    preset->scale.scaleCurveY = preset->scale.scaleCurveX;
    preset->rotation.isExists = true;
    preset->rotation.enableRotation = true;
    preset->rotation.angularSpeed = 30.0f;
    preset->movement.isExists = true;
    preset->movement.speed = 0.05f;
    return preset;
}

// The particle pool and the effect that bursts them, then one tick: every particle is live.
// Returns the effect system, or null when not all particles came out.
Kelmont::KelEffectSystem* BuildParticles(std::shared_ptr<Sprite> aSprite) {
    Kelmont::KelEngine::Shutdown();
    Kelmont::KelPool::Reset();
    std::unique_ptr<SceneObject> particle = SceneObject::CreateDetached("BenchParticle");
    particle->AddComponent<Kelmont::KelParticle>();
    particle->AddComponent<Kelmont::KelPoolable>();
    particle->AddComponent<SpriteRenderer>().SetSprite(std::move(aSprite)).SetSortingLayerName("Default");
    auto particleTemplate = std::make_shared<Template>(std::move(particle));
    std::unique_ptr<SceneObject> effect = SceneObject::CreateDetached("BenchEffect");
    effect->AddComponent<Kelmont::KelEntity>();
    effect->AddComponent<Kelmont::KelEffect>().emitters = {Preset(particleTemplate)};
    AddPool(particleTemplate, kParticles);
    AddPool(std::make_shared<Template>(std::move(effect)), 1);
    auto& system = Kelmont::KelEngine::Add<Kelmont::KelEffectSystem>(Kelmont::KelEffectSystem::kPriority);
    (void)Kelmont::KelEffectEngine::GetEffect("BenchEffect", {0, 0, 0}, 0.0f);
    system.Execute(kFrame, 1.0f);
    return Kelmont::KelEngine::GetNodes<Kelmont::KelParticleNode>()->Count() == kParticles ? &system : nullptr;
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
    aState.counters["particles"] = kParticles;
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
    aState.counters["particles"] = kParticles;
    TearDown();
}
BENCHMARK(BM_UpdateOf2000LiveParticles)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

BENCHMARK_MAIN();
