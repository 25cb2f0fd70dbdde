#include "platform/render/RenderHooks.h"

#include "platform/app/FrameLoop.h"
#include "platform/app/Time.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderSystem.h"
#include "platform/testing/TestHarness.h"

namespace Platform {

RenderHooks::RenderHooks(GraphicsDevice& aDevice) {
    _animation = FrameLoop::AddHook(FramePhase::Animation, [] { RenderSystem::AdvanceEffects(Time::DeltaTime(), Time::SinceStart()); });
    _render = FrameLoop::AddHook(FramePhase::Render, [&aDevice] { RenderSystem::Render(aDevice, Time::SinceStart()); }, -100);
    _visibility = FrameLoop::AddHook(FramePhase::Visibility, [] { RenderSystem::UpdateVisibility(); });
    TestHarness::SetScreenshotHandler([&aDevice](const std::string& aPath) { return PngFile::Write(aPath, aDevice.ReadFrame()); });
}

RenderHooks::~RenderHooks() {
    FrameLoop::RemoveHook(_animation);
    FrameLoop::RemoveHook(_render);
    FrameLoop::RemoveHook(_visibility);
    TestHarness::SetScreenshotHandler(nullptr);
}

} // namespace Platform
