/*
 * Opens an OpenGL context, headless or on a caller's window, and holds what is drawn with it until
 * the context goes. Both ways of opening construct the device, which makes it the current one,
 * then run Initialise and drop the device again if that fails. Drawing lands in the frame target;
 * reading or presenting flushes the sprite batch first so that queued draws are part of the
 * picture. The current pointer and the generation counter are shared by the process and tell other
 * code which device is open and whether it has been replaced.
 */
#include "platform/render/GraphicsDevice.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>
#include <epoxy/gl.h>

#include <algorithm>

#include "platform/core/LogSink.h"
#include "platform/device/SystemFacts.h"
#include "platform/render/BuiltinShaders.h"

namespace Platform {
namespace {

// Not owning: set by the constructor and cleared by the destructor. Both open functions refuse to
// run while it is set.
GraphicsDevice* gCurrent = nullptr;
// Only ever counts up, and the first device makes it 1, so a cached generation of 0 matches no
// device.
uint64_t gGeneration = 0;

// The GL driver libraries are loaded with the context and unloaded when SDL lets go of EGL or
// GLX. Kept loaded instead: loading the driver once per run is cheaper, and allocations the
// driver keeps to itself stay attributable to it instead of to an unloaded, nameless module.
void PinDriverLibraries() {
    // Once per process; it must run after a context exists, because only then are the driver
    // modules loaded and found by the walk.
    static bool pinned = false;
    if (pinned)
        return;
    pinned = true;
    dl_iterate_phdr(
        [](dl_phdr_info* aInfo, size_t, void*) {
            // The main program is listed with an empty name, which contains none of the parts
            // below and is passed over.
            const std::string name = aInfo->dlpi_name != nullptr ? aInfo->dlpi_name : "";
            // Matches anywhere in the path, directories included: a library under /usr/lib/dri/ is
            // caught by "dri" whatever its file name.
            for (const char* part : {"dri", "gallium", "LLVM", "libEGL", "libGL", "glapi", "libgbm"}) {
                if (name.find(part) != std::string::npos) {
                    // RTLD_NOLOAD loads nothing new and only reaches a library already present;
                    // RTLD_NODELETE then keeps it mapped through later closes. The handle is
                    // dropped because nothing needs to close it.
                    dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
                    break;
                }
            }
            // A value other than zero would end the walk at this module.
            return 0;
        },
        nullptr);
}

// Appends SDL's last error, so call it before any clean-up through SDL that could overwrite that
// text.
void Fail(const std::string& aText) { LogSink::Write(LogSeverity::Error, "[GraphicsDevice] " + aText + ": " + SDL_GetError()); }

} // namespace

void GraphicsDevice::PrepareWindowAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // No depth or stencil in the window: it only receives a colour copy of the finished frame.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

std::unique_ptr<GraphicsDevice> GraphicsDevice::OpenHeadless(int aFrameWidth, int aFrameHeight) {
    // Checked before SDL is touched, so a refused call leaves the video subsystem as it was.
    if (gCurrent != nullptr) {
        LogSink::Write(LogSeverity::Error, "[GraphicsDevice] A graphics device is already open");
        return nullptr;
    }
    bool quitVideo = false;
    // A video subsystem that already runs keeps its driver; the offscreen one is chosen only when
    // starting it here. The override priority makes the hint win over the environment.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Fail("The offscreen video driver could not start");
            return nullptr;
        }
        // Remembered so that only the one who started the subsystem stops it, on the failure paths
        // below and in the destructor.
        quitVideo = true;
    }
    PrepareWindowAttributes();
    // The offscreen driver backs this window with an EGL pbuffer; nothing is ever drawn into it,
    // every draw goes to the frame framebuffer.
    SDL_Window* window = SDL_CreateWindow("Vexmire", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window == nullptr) {
        Fail("No headless GL surface");
        if (quitVideo)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        Fail("No OpenGL 3.3 core context headless");
        SDL_DestroyWindow(window);
        if (quitVideo)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // From here the device owns window and context. If Initialise fails, the destructor releases
    // them, so no clean-up by hand follows.
    std::unique_ptr<GraphicsDevice> device(new GraphicsDevice(window, context, true, quitVideo));
    if (!device->Initialise(aFrameWidth, aFrameHeight))
        return nullptr;
    return device;
}

std::unique_ptr<GraphicsDevice> GraphicsDevice::OpenForWindow(SDL_Window* aWindow, bool aVsync) {
    if (gCurrent != nullptr || aWindow == nullptr) {
        LogSink::Write(LogSeverity::Error, "[GraphicsDevice] No window, or a graphics device is already open");
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(aWindow);
    if (context == nullptr) {
        Fail("No OpenGL 3.3 core context for the window");
        return nullptr;
    }
    // A refused swap interval does not stop the device from opening, and is logged only when sync
    // was asked for.
    if (SDL_GL_SetSwapInterval(aVsync ? 1 : 0) != 0 && aVsync) {
        LogSink::Write(LogSeverity::Info, "[GraphicsDevice] Vertical sync is not available; the frame rate cap paces frames");
    }
    // The two false flags leave the window and the video subsystem to the caller; only the context
    // is destroyed with the device.
    std::unique_ptr<GraphicsDevice> device(new GraphicsDevice(aWindow, context, false, false));
    int width = 0;
    int height = 0;
    // Measured in pixels, which can be more than the window's size on a high-density screen.
    SDL_GL_GetDrawableSize(aWindow, &width, &height);
    if (!device->Initialise(width, height))
        return nullptr;
    return device;
}

GraphicsDevice::GraphicsDevice(SDL_Window* aWindow, void* aContext, bool aHeadless, bool aQuitVideo)
    : _window(aWindow), _context(aContext), _headlessWindow(aHeadless), _quitVideo(aQuitVideo) {
    // Set before Initialise runs, so code called from there already finds this device through
    // Current().
    gCurrent = this;
    ++gGeneration;
}

bool GraphicsDevice::Initialise(int aFrameWidth, int aFrameHeight) {
    // The version is major times ten plus minor: 3.3 is 33, and a driver with 31 is reported as
    // "3.1".
    if (epoxy_gl_version() < 33) {
        LogSink::Write(LogSeverity::Error, "[GraphicsDevice] OpenGL 3.3 is needed, the driver offers " +
                                               std::to_string(epoxy_gl_version() / 10) + "." + std::to_string(epoxy_gl_version() % 10));
        return false;
    }
    PinDriverLibraries();
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    _renderer = renderer != nullptr ? renderer : "unknown";
    GLint memoryKilobytes = 0;
    // Without the extension the figure stays 0. With it, kilobytes become megabytes: 8388608 gives
    // 8192.
    if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info"))
        glGetIntegerv(GL_GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX, &memoryKilobytes);
    SystemFacts::SetGraphics(_renderer, memoryKilobytes / 1024);
    RegisterBuiltinShaders();
    // A core profile draws nothing without a bound vertex array, even when no vertex buffer is
    // read.
    glGenVertexArrays(1, &_emptyVao);
    // With depth testing and culling off, later draws cover earlier ones and triangles show
    // whichever way they wind.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    _batch = std::make_unique<DrawBatch>();
    // One opaque white texel: multiplying by it leaves a colour unchanged.
    Image white(1, 1);
    std::fill(white.Pixels.begin(), white.Pixels.end(), uint8_t(255));
    _white = std::make_unique<Texture2D>(white, "White");
    _whiteCube = std::make_unique<Texture3D>(1, std::vector<uint8_t>{255, 255, 255, 255});
    ResizeFrame(aFrameWidth, aFrameHeight);
    return _frame->IsValid();
}

GraphicsDevice::~GraphicsDevice() {
    // GL objects go first, while the context still exists and this is still the current device.
    // The context follows, then its window, then the video subsystem.
    _shaders.clear();
    _temporaries.clear();
    _batch.reset();
    _white.reset();
    _whiteCube.reset();
    _frame.reset();
    if (_emptyVao != 0)
        glDeleteVertexArrays(1, &_emptyVao);
    gCurrent = nullptr;
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_headlessWindow)
        SDL_DestroyWindow(_window);
    if (_quitVideo)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

GraphicsDevice* GraphicsDevice::Current() { return gCurrent; }

uint64_t GraphicsDevice::Generation() { return gGeneration; }

void GraphicsDevice::ResizeFrame(int aWidth, int aHeight) {
    // A window without area gives 0, which becomes a 1 pixel frame instead of an invalid target.
    const int width = std::clamp(aWidth, 1, 16384);
    const int height = std::clamp(aHeight, 1, 16384);
    if (_frame && _frame->Width() == width && _frame->Height() == height)
        return;
    _frame = std::make_unique<RenderTarget>(width, height);
    _frame->ColorTexture().SetFilterMode(FilterMode::Point);
    // The clear acts on the bound framebuffer, so the new frame is bound first; it starts opaque
    // black and stays bound on return.
    _frame->Bind();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

Image GraphicsDevice::ReadFrame() const {
    _batch->Flush();
    Image image = _frame->ReadPixels();
    // Blending may leave any alpha behind, so every fourth byte (3, 7, 11 and on) is made opaque.
    for (size_t i = 3; i < image.Pixels.size(); i += 4)
        image.Pixels[i] = 255;
    return image;
}

void GraphicsDevice::Finish() { glFinish(); }

void GraphicsDevice::Present() {
    _batch->Flush();
    if (_headlessWindow) {
        // There is nothing to swap, but the queued commands are still sent to the driver.
        glFlush();
        return;
    }
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(_window, &width, &height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _frame->GlFramebuffer());
    // Framebuffer 0 is the window's own back buffer.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // The copy will not cover a window larger than the frame, so the rest is made black first.
    if (width != _frame->Width() || height != _frame->Height()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Same size as a rule (the frame follows the window); after a resize and before the next
    // frame it is copied unscaled into the corner rather than stretched.
    const int w = std::min(width, _frame->Width());
    const int h = std::min(height, _frame->Height());
    // GL counts rows from the bottom, so both rectangles are offset to line up at the top. A 600
    // row frame in a 500 row window copies rows 100 to 600 onto 0 to 500.
    glBlitFramebuffer(0, _frame->Height() - h, w, _frame->Height(), 0, height - h, w, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    SDL_GL_SwapWindow(_window);
}

Shader* GraphicsDevice::FindShader(std::string_view aName) {
    if (const auto found = _shaders.find(aName); found != _shaders.end())
        return found->second.get();
    const ShaderFactory* factory = ShaderLibrary::FindFactory(aName);
    // An unknown name leaves no entry, so a factory registered later is still found.
    if (factory == nullptr)
        return nullptr;
    auto shader = std::make_unique<Shader>(std::string(aName), (*factory)());
    Shader* result = shader->IsValid() ? shader.get() : nullptr;
    _shaders.emplace(std::string(aName), std::move(shader));
    return result;
}

RenderTarget* GraphicsDevice::GetTemporary(int aWidth, int aHeight) {
    const int width = std::clamp(aWidth, 1, 16384);
    const int height = std::clamp(aHeight, 1, 16384);
    // Only an exact size fits. A reused target still holds its last picture, so the borrower must
    // fill or clear it.
    for (auto& [target, inUse] : _temporaries) {
        if (!inUse && target->Width() == width && target->Height() == height) {
            inUse = true;
            return target.get();
        }
    }
    _temporaries.emplace_back(std::make_unique<RenderTarget>(width, height), true);
    // The pool holds pointers, so the target stays where it is when the vector grows.
    RenderTarget* target = _temporaries.back().first.get();
    target->ColorTexture().SetFilterMode(FilterMode::Point); // full-screen passes read texel for texel
    return target;
}

void GraphicsDevice::ReleaseTemporary(RenderTarget* aTarget) {
    // Only the mark changes; the target stays in the pool until the device closes. A pointer from
    // elsewhere matches nothing.
    for (auto& [target, inUse] : _temporaries) {
        if (target.get() == aTarget)
            inUse = false;
    }
}

void GraphicsDevice::SetDrawsSkipped(bool aSkipped) {
    _drawsSkipped = aSkipped;
    // The batch draws on its own, so it has to be told as well.
    _batch->SetDiscarding(aSkipped);
}

// The caller binds the program and the target beforehand.
void GraphicsDevice::DrawFullScreenTriangle() {
    if (_drawsSkipped)
        return;
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

} // namespace Platform
