#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/app/Options.h"

struct SDL_Window;
union SDL_Event;

namespace Platform {

class GraphicsDevice;
class RenderHooks;
class PlatformRuntime;

/// Owns the window (or none, headless) and runs the frame loop until the window closes or the
/// requested number of frames has run.
class Application {
public:
    using FrameHandler = std::function<void(int64_t aFrame)>;
    using RenderHandler = std::function<void(GraphicsDevice& aDevice, int64_t aFrame)>;
    using EventHandler = std::function<void(const SDL_Event& aEvent)>;

    explicit Application(Options aOptions);
    ~Application();
    Application(const Application&) = delete; // owns the window
    Application& operator=(const Application&) = delete;

    /// Runs the loop; returns the process exit code.
    int Run();

    /// Called once per frame, after events and input (the Input phase of the frame loop).
    Application& SetFrameHandler(FrameHandler aHandler);
    /// Called once per frame after the frame handler, to draw the frame (cameras, effects, UI).
    /// Without one the frame is cleared. Not called when no graphics device could be opened.
    Application& SetRenderHandler(RenderHandler aHandler);
    /// Called for every SDL event, before the frame handler of that frame.
    Application& SetEventHandler(EventHandler aHandler);
    /// The graphics device of the run (headless or the window's), or none before Run or when
    /// no OpenGL context could be made.
    [[nodiscard]] GraphicsDevice* Graphics() const { return _graphics.get(); }
    void Quit() { _quitRequested = true; }

    [[nodiscard]] const Options& GetOptions() const { return _options; }
    [[nodiscard]] int64_t FrameCount() const { return _frame; }

private:
    bool Open();
    void BeginRun();
    void Close();
    void PumpEvents();
    void Present();
    void TakeScreenshots();
    /// Whether something reads frame aFrame's pixels: a screenshot of it, or a render handler.
    [[nodiscard]] bool IsFrameRead(int64_t aFrame) const;
    void PaceFrame();

    Options _options;
    FrameHandler _frameHandler;
    RenderHandler _renderHandler;
    EventHandler _eventHandler;
    std::unique_ptr<GraphicsDevice> _graphics;
    std::unique_ptr<RenderHooks> _renderHooks; // cameras, effects and UI in the frame loop
    std::unique_ptr<PlatformRuntime> _runtime; // sound, input and service stand-ins
    uint64_t _nextFrameTicks = 0;              // performance-counter time the next window frame may start
    bool _screenshotFailed = false;
    SDL_Window* _window = nullptr;
    bool _sdlStarted = false;
    bool _quitRequested = false;
    int64_t _frame = 0;
    int _pauseListener = 0; // Device pause listener that saves the preferences
};

} // namespace Platform
