/*
 * Builds a fixed scene of sprites on the main camera and labels under a UI root, then times
 * harness steps over it. The setup and a few warm-up frames run before the timed loop, and the
 * scene does not change afterwards, so the iterations repeat the same work.
 */
#include <benchmark/benchmark.h>

#include "bench/HeadlessFrame.h"

#include <memory>
#include <string>

#include "platform/render/Camera.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/PngFile.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/RenderHooks.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/testing/TestHarness.h"
#include "platform/ui/Label.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIRoot.h"

using namespace Platform;

// One whole frame at 1280 x 720 headless: 500 sprites of 48 pixels, 200 labels and one image
// effect (the post-processing vignette) on the main camera. The frame is finished on the GPU
// (GraphicsDevice::Finish) inside the timing, so the figure is what a frame really costs.
static void BM_FrameOf500SpritesAnd200LabelsWithOneEffect(benchmark::State& aState) {
    // Declared before the frame, so it is destroyed after it.
    TestHarness harness;
    std::optional<HeadlessFrame> frame = OpenHeadlessFrame(aState, 7.5f); // 15 units high: a 48-pixel sprite is one unit
    if (!frame)
        return;
    GraphicsDevice& device = *frame->device;
    Camera& camera = *frame->camera;
    SceneObject& cameraObject = camera.GetSceneObject();
    // Layer 5 holds the labels and is the layer given to the UI root; without this the main camera
    // would take them in as well.
    camera.cullingMask = LayerMask::Everything().Remove(5);
    cameraObject.AddComponent<PostProcessing>().SetVignetteColor(Color(0, 0, 0, 0.8f));

    Image pixels(48, 48);
    // Each fourth byte, the alpha, is 255, so the picture is opaque; the others vary: byte 8 is
    // 296 % 256 = 40.
    for (size_t i = 0; i < pixels.Pixels.size(); ++i)
        pixels.Pixels[i] = static_cast<uint8_t>(i % 4 == 3 ? 255 : (i * 37) % 256);
    auto texture = std::make_shared<Texture2D>(pixels, "Bench");
    auto sprite = Sprite::FromTexture(texture, 48.0f, "Bench");
    for (int i = 0; i < 500; ++i) {
        SceneObject& object = SceneObject::Create("Sprite");
        // A grid of 25 columns and 20 rows: sprite 499 stands at x = 11.5, y = 6.04, inside the
        // view. Rows are 0.66 apart and sprites one unit high, so they overlap.
        object.GetTransform().SetPosition({-12.5f + static_cast<float>(i % 25), -6.5f + static_cast<float>(i / 25) * 0.66f, 0});
        SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
        renderer.SetSprite(sprite).SetColor(Color::FromHSV(static_cast<float>(i % 17) / 17.0f, 0.6f, 1.0f));
        renderer.SetSortingOrder(i % 7);
    }

    SceneObject& rootObject = UIRoot::Create("UI Root", 5, 720).GetSceneObject();
    for (int i = 0; i < 200; ++i) {
        SceneObject& object = SceneObject::Create("Label", &rootObject.GetTransform());
        object.SetLayer(5);
        // Ten columns by twenty rows: label 199 is at x = 565, y = 297.
        object.GetTransform().SetLocalPosition(
            {-560.0f + static_cast<float>(i % 10) * 125.0f, -330.0f + static_cast<float>(i / 10) * 33.0f, 0});
        Label& label = object.AddComponent<Label>();
        label.SetText("[FFCC00]Score[-] " + std::to_string(i * 37));
        label.SetSize(120, 30);
        label.fontSize = 18;
    }

    harness.Step(3); // fonts rendered, targets made
    // Waits for the warm-up's GPU work, which would otherwise count towards the first timed frame.
    device.Finish();
    for (auto _ : aState) {
        harness.Step(1);
        device.Finish();
    }
    aState.counters["sprites"] = 500;
    aState.counters["labels"] = 200;
    // Lets go of the render hooks while the harness and the device are both still alive.
    frame->hooks.reset();
}
BENCHMARK(BM_FrameOf500SpritesAnd200LabelsWithOneEffect)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
