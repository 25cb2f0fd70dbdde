#pragma once

namespace Platform {

class GraphicsDevice;

/// Plugs rendering into the frame loop for as long as it lives: particles and trails in the
/// Animation phase, every camera in the Render phase (ahead of the present), visibility
/// callbacks in the Visibility phase, and the test harness's screenshots from the frame.
class RenderHooks {
public:
    /// aDevice is not owned and must outlive the hooks.
    explicit RenderHooks(GraphicsDevice& aDevice);
    ~RenderHooks();
    RenderHooks(const RenderHooks&) = delete; // the hooks point back at the device
    RenderHooks& operator=(const RenderHooks&) = delete;

private:
    int _animation = 0;
    int _render = 0;
    int _visibility = 0;
};

} // namespace Platform
