#pragma once
#include <optional>

#include "platform/render/Image.h"

namespace Platform {

class GraphicsDevice;

/// Plugs rendering into the frame loop for as long as it lives: particles and trails in the
/// Animation phase, every camera in the Render phase (ahead of the present), visibility
/// callbacks in the Visibility phase; while they live, their device's frame can be read (the test
/// harness's screenshots).
class RenderHooks {
public:
    /// aDevice is not owned and must outlive the hooks.
    explicit RenderHooks(GraphicsDevice& aDevice);
    ~RenderHooks();
    RenderHooks(const RenderHooks&) = delete; // the hooks point back at the device
    RenderHooks& operator=(const RenderHooks&) = delete;

    /// The last frame drawn by the device of the hooks that live now; none when no renderer is
    /// plugged into the frame loop.
    [[nodiscard]] static std::optional<Image> ReadFrame();

private:
    int _animation = 0;
    int _render = 0;
    int _visibility = 0;
    const GraphicsDevice* _previous = nullptr; // live again when these hooks go
};

} // namespace Platform
