/*
 * Times image filters on a headless 1280 x 720 frame, in two ways. Camera filters go through
 * RunImageStep, which calls OnRenderImage directly from a prepared picture into a destination
 * target, without stepping the harness. Sprite filters sit on scene objects, and
 * BM_SpriteFilterFrame times whole harness steps that draw them. Both ways do some untimed work
 * first, so that one-time set-up stays out of the figures, and wait for the GPU in every
 * iteration, since otherwise mostly the handing over of commands would be measured.
 */
#include <benchmark/benchmark.h>

#include "bench/HeadlessFrame.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/effects/KelAjustColorFilter.h"
#include "framework/effects/KelAjustColorRGBFilter.h"
#include "framework/effects/KelArcadeFilter.h"
#include "framework/effects/KelBloodFilter.h"
#include "framework/effects/KelBlurMovieFilter.h"
#include "framework/effects/KelDesintegrationFX.h"
#include "framework/effects/KelDissolve.h"
#include "framework/effects/KelGrainFilter.h"
#include "framework/effects/KelLutFilter.h"
#include "framework/effects/KelShockWaveFilter.h"
#include "framework/effects/KelVignettingFilter.h"
#include "framework/effects/KelWideScreenFilter.h"
#include "platform/render/Graphics.h"
#include "platform/render/Image.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/testing/TestHarness.h"

using namespace Platform;
using namespace Kelmont::Filters;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// A busy 1280 x 720 picture for the filters to work on.
std::unique_ptr<RenderTarget> Picture() {
    Image image(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The casts keep the low byte, so the colours wrap into fine stripes: at x 100, y 50
            // red is 750 - 512 = 238, green 150 and blue 100 ^ 50 = 86.
            uint8_t* p = image.At(x, y);
            p[0] = static_cast<uint8_t>(x * 7 + y);
            p[1] = static_cast<uint8_t>(y * 3);
            p[2] = static_cast<uint8_t>((x ^ y) & 0xFF);
            p[3] = 255;
        }
    }
    const Texture2D texture(image, "BenchPicture");
    auto target = std::make_unique<RenderTarget>(kWidth, kHeight);
    Graphics::Blit(texture, *target);
    return target;
}

// One image step of a camera filter on a 1280 x 720 frame, finished on the GPU inside the timing.
void RunImageStep(benchmark::State& aState, const std::function<ImageEffect&(SceneObject&)>& aAdd) {
    TestHarness harness;
    std::optional<HeadlessFrame> frame = OpenHeadlessFrame(aState, 3.6f);
    if (!frame)
        return;
    ImageEffect& filter = aAdd(frame->camera->GetSceneObject());
    // Called by hand because no harness step runs here to start the component; it has to come
    // before the first image.
    filter.OnStart();
    auto source = Picture();
    RenderTarget destination(kWidth, kHeight);
    filter.OnRenderImage(*source, destination); // shaders compiled, tables and temporaries made
    frame->device->Finish();
    for (auto _ : aState) {
        filter.OnRenderImage(*source, destination);
        frame->device->Finish();
    }
    // The two targets are declared after frame, so they are destroyed before it, while the device
    // still exists.
    frame->hooks.reset();
}

template <class T>
void BM_Filter(benchmark::State& aState) {
    // The return type is spelled out because plain deduction would drop the reference and make the
    // lambda return a copy instead of the component on the camera.
    RunImageStep(aState, [](SceneObject& aCamera) -> ImageEffect& { return aCamera.AddComponent<T>(); });
}

// The blur at its default working size (a half) and at full size.
void BM_BlurMovieFullSize(benchmark::State& aState) {
    RunImageStep(aState, [](SceneObject& aCamera) -> ImageEffect& {
        auto& blur = aCamera.AddComponent<KelBlurMovieFilter>();
        // Set before RunImageStep starts the filter and draws the warm-up image, so the
        // temporaries made there already have the full size.
        blur.fastFilter = 1;
        return blur;
    });
}

// Shock waves: aState.range(0) waves playing at once, for as long as the benchmark runs.
void BM_ShockWaves(benchmark::State& aState) {
    const auto waves = static_cast<int>(aState.range(0));
    RunImageStep(aState, [waves](SceneObject& aCamera) -> ImageEffect& {
        auto& filter = aCamera.AddComponent<KelShockWaveFilter>();
        // Started here ahead of Animate, then started again by RunImageStep once the filter is
        // returned; the wave count holds only while that second start leaves the playing waves
        // alone.
        filter.OnStart();
        KelShockwavePreset preset;
        preset.duration = 1.0e9f;
        preset.animation = Curve::Linear(0, 0, 1, 1);
        // Four waves start at x -3, -1, 1 and 3, inside the 6.4 units the camera sees to either
        // side; a single one starts at -3.
        for (int i = 0; i < waves; ++i)
            filter.Animate(preset, {-3.0f + 2.0f * static_cast<float>(i), 0.0f, 0.0f});
        return filter;
    });
    aState.counters["waves"] = static_cast<double>(waves);
}

// A whole frame with aState.range(0) sprites of 64 pixels, each under its own sprite filter.
template <class T>
void BM_SpriteFilterFrame(benchmark::State& aState) {
    TestHarness harness;
    std::optional<HeadlessFrame> frame = OpenHeadlessFrame(aState, 3.6f);
    if (!frame)
        return;
    Image pixels(64, 64);
    for (size_t i = 0; i < pixels.Pixels.size(); ++i)
        pixels.Pixels[i] = static_cast<uint8_t>(i % 4 == 3 ? 255 : (i * 13) % 256);
    auto sprite = Sprite::FromTexture(std::make_shared<Texture2D>(pixels, "Bench"), 64.0f, "Bench");
    // Repeatable noise from bits 24 to 31 of a product: byte 1 is 0x9E (158), and byte 2 is 0x3C
    // (60), the cast dropping the higher bits.
    Image noise(64, 64);
    for (size_t i = 0; i < noise.Pixels.size(); ++i)
        noise.Pixels[i] = static_cast<uint8_t>((i * 2654435761u) >> 24);
    auto pattern = std::make_shared<Texture2D>(noise, "BenchPattern");
    const auto count = static_cast<int>(aState.range(0));
    for (int i = 0; i < count; ++i) {
        SceneObject& object = SceneObject::Create("Sprite");
        // Inactive while it is put together, so that the filter first becomes active with its
        // sprite and settings in place.
        object.SetActive(false);
        // Rows of twelve, one unit apart across and half a unit up; i / 12 is an integer division
        // on purpose. Sprite 95, the last of 96, has column 11 and row 7, so it lands at x 5, y
        // 0.5.
        object.GetTransform().SetPosition({-6.0f + static_cast<float>(i % 12), -3.0f + static_cast<float>(i / 12) * 0.5f, 0});
        object.AddComponent<SpriteRenderer>().SetSprite(sprite);
        T& filter = object.AddComponent<T>();
        // With if constexpr the branch is dropped for other filters, so they need not have the
        // members it names.
        if constexpr (std::is_same_v<T, KelDissolve>) {
            filter.dissolveShader = "Kelmont/Dissolve";
            filter.dissolvePattern = pattern;
            filter.dissolveSpeed = 0.0f; // dissolving for good
            filter.Hide();
        }
        object.SetActive(true);
    }
    harness.Step(3);
    // Empties the GPU's queue, so the first timed frame does not also wait for the warm-up frames.
    frame->device->Finish();
    for (auto _ : aState) {
        harness.Step(1);
        frame->device->Finish();
    }
    aState.counters["sprites"] = static_cast<double>(count);
    frame->hooks.reset();
}

} // namespace

BENCHMARK(BM_Filter<KelAjustColorFilter>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Filter<KelAjustColorRGBFilter>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Filter<KelArcadeFilter>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Filter<KelBloodFilter>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Filter<KelBlurMovieFilter>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlurMovieFullSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Filter<KelGrainFilter>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Filter<KelLutFilter>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShockWaves)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Filter<KelVignettingFilter>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Filter<KelWideScreenFilter>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpriteFilterFrame<KelDesintegrationFX>)->Arg(96)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpriteFilterFrame<KelDissolve>)->Arg(96)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
