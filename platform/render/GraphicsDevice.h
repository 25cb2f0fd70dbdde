#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/DrawBatch.h"
#include "platform/render/Image.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

struct SDL_Window;

namespace Platform {

/// The OpenGL 3.3 core context and what lives on it: the frame every camera draws into, the
/// compiled named shaders, the sprite batch, the pool of temporary render targets. One is open
/// at a time (the current one); a headless device renders exactly as a window device, which
/// only adds copying the frame to the window.
class GraphicsDevice {
public:
    /// A context without a display, through SDL's `offscreen` video driver (EGL). Starts SDL's
    /// video subsystem itself when nobody has. None, with an error logged, when no context can
    /// be made.
    [[nodiscard]] static std::unique_ptr<GraphicsDevice> OpenHeadless(int aFrameWidth, int aFrameHeight);
    /// A context on aWindow, which must have been made with SDL_WINDOW_OPENGL and outlive the
    /// device; the frame takes the window's drawable size.
    [[nodiscard]] static std::unique_ptr<GraphicsDevice> OpenForWindow(SDL_Window* aWindow, bool aVsync);
    /// The GL attributes a window must be made with (call before SDL_CreateWindow).
    static void PrepareWindowAttributes();

    ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete; // owns the context
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    /// The open device, or none.
    [[nodiscard]] static GraphicsDevice* Current();
    /// Changes each time a device opens, so GL names of a closed device are never deleted twice.
    [[nodiscard]] static uint64_t Generation();

    [[nodiscard]] RenderTarget& Frame() { return *_frame; }
    [[nodiscard]] int FrameWidth() const { return _frame->Width(); }
    [[nodiscard]] int FrameHeight() const { return _frame->Height(); }
    /// Remakes the frame at a new size (its content is lost); sizes are clamped to 1..16384.
    void ResizeFrame(int aWidth, int aHeight);
    /// The frame as the player sees it, fully opaque, top row first.
    [[nodiscard]] Image ReadFrame() const;

    /// Copies the frame 1:1 to the window and swaps (nothing headless).
    void Present();
    /// Waits until the GPU has done everything asked of it so far (a benchmark's frame then
    /// costs what it really costs).
    void Finish();
    [[nodiscard]] bool IsHeadless() const { return _headlessWindow; }
    [[nodiscard]] const std::string& RendererName() const { return _renderer; }

    [[nodiscard]] Shader* FindShader(std::string_view aName);
    [[nodiscard]] DrawBatch& Batch() { return *_batch; }
    [[nodiscard]] const Texture2D& WhiteTexture() const { return *_white; }
    [[nodiscard]] const Texture3D& WhiteCube() const { return *_whiteCube; }

    /// A render target of that size from the pool; give it back with ReleaseTemporary in the
    /// same frame. Owned by the device.
    [[nodiscard]] RenderTarget* GetTemporary(int aWidth, int aHeight);
    void ReleaseTemporary(RenderTarget* aTarget);

    /// Draws the full-screen triangle with whatever program is bound.
    void DrawFullScreenTriangle();

    /// While set, frames are worked out as usual (geometry, effect clocks, draw counts, what each
    /// camera sees) but nothing reaches the pixels: draws and clears are left out, which is most
    /// of the work of a software rasteriser. A headless run sets it for the frames nobody reads.
    void SetDrawsSkipped(bool aSkipped);
    [[nodiscard]] bool DrawsSkipped() const { return _drawsSkipped; }

    // Bookkeeping hooks for the GL objects' destructors.
    void ForgetTexture(uint32_t) {}
    void ForgetFramebuffer(uint32_t) {}

private:
    GraphicsDevice(SDL_Window* aWindow, void* aContext, bool aHeadless, bool aQuitVideo);
    bool Initialise(int aFrameWidth, int aFrameHeight);

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _headlessWindow = false; // the window is the offscreen driver's and owned here
    bool _drawsSkipped = false;   // see SetDrawsSkipped
    bool _quitVideo = false;      // this device started SDL's video subsystem
    std::string _renderer;
    std::unique_ptr<RenderTarget> _frame;
    std::unique_ptr<DrawBatch> _batch;
    std::unique_ptr<Texture2D> _white;
    std::unique_ptr<Texture3D> _whiteCube;
    std::map<std::string, std::unique_ptr<Shader>, std::less<>> _shaders;
    std::vector<std::pair<std::unique_ptr<RenderTarget>, bool>> _temporaries; // target, in use
    uint32_t _emptyVao = 0;
};

} // namespace Platform
