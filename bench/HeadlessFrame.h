#pragma once
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include "platform/render/Camera.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/RenderHooks.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

/// What a frame benchmark draws with: a 1280 x 720 headless device, the render hooks on it and an
/// orthographic "Main Camera" at z -10. The hooks are destroyed before the device they draw on.
struct HeadlessFrame {
    std::unique_ptr<Platform::GraphicsDevice> device;
    std::unique_ptr<Platform::RenderHooks> hooks;
    Platform::Camera* camera = nullptr; // owned by its scene object
};

/// Opens the frame with a camera aOrthographicSize units half-high; none, and the benchmark
/// skipped, where no OpenGL 3.3 context can be had.
inline std::optional<HeadlessFrame> OpenHeadlessFrame(benchmark::State& aState, float aOrthographicSize) {
    HeadlessFrame frame;
    frame.device = Platform::GraphicsDevice::OpenHeadless(1280, 720);
    if (!frame.device) {
        aState.SkipWithError("no headless OpenGL 3.3 context");
        return std::nullopt;
    }
    frame.hooks = std::make_unique<Platform::RenderHooks>(*frame.device);
    Platform::SceneObject& cameraObject = Platform::SceneObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    frame.camera = &cameraObject.AddComponent<Platform::Camera>();
    frame.camera->orthographic = true;
    frame.camera->orthographicSize = aOrthographicSize;
    return frame;
}
