/*
 * Registers three rendering steps with the frame loop on construction and removes them on
 * destruction, while one file-wide pointer tells ReadFrame which device to read.
 */
#include "platform/render/RenderHooks.h"

#include "platform/core/FrameHooks.h"
#include "platform/core/Time.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/RenderSystem.h"

namespace Platform {
namespace {

const GraphicsDevice* gLiveDevice = nullptr; // the device of the hooks that live now

} // namespace

RenderHooks::RenderHooks(GraphicsDevice& aDevice) {
    _animation = FrameHooks::AddHook(FramePhase::Animation, [] { RenderSystem::AdvanceEffects(Time::DeltaTime(), Time::SinceStart()); });
    _render = FrameHooks::AddHook(
        FramePhase::Render, [&aDevice] { RenderSystem::Render(aDevice, Time::SinceStart()); }, -100);
    _visibility = FrameHooks::AddHook(FramePhase::Visibility, [] { RenderSystem::UpdateVisibility(); });
    // Remembering the earlier device lets hooks nest: the inner ones hand it back when they go.
    // This needs them destroyed in the reverse order of their construction.
    _previous = gLiveDevice;
    gLiveDevice = &aDevice;
}

RenderHooks::~RenderHooks() {
    FrameHooks::RemoveHook(_animation);
    FrameHooks::RemoveHook(_render);
    FrameHooks::RemoveHook(_visibility);
    gLiveDevice = _previous;
}

std::optional<Image> RenderHooks::ReadFrame() {
    if (gLiveDevice == nullptr)
        return std::nullopt;
    return gLiveDevice->ReadFrame();
}

} // namespace Platform
