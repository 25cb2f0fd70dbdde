#pragma once
#include <cstdint>
#include <functional>

#include "platform/app/Options.h"

struct SDL_Window;

namespace Platform {

/// Owns the window (or none, headless) and runs the frame loop until the window closes or the
/// requested number of frames has run.
class Application {
public:
    using FrameHandler = std::function<void(int64_t aFrame)>;

    explicit Application(Options aOptions);
    ~Application();
    Application(const Application&) = delete; // owns the window
    Application& operator=(const Application&) = delete;

    /// Runs the loop; returns the process exit code.
    int Run();

    /// Called once per frame, after events.
    Application& SetFrameHandler(FrameHandler aHandler);
    void Quit() { _quitRequested = true; }

    [[nodiscard]] const Options& GetOptions() const { return _options; }
    [[nodiscard]] int64_t FrameCount() const { return _frame; }

private:
    bool Open();
    void Close();
    void PumpEvents();
    void Present();

    Options _options;
    FrameHandler _frameHandler;
    SDL_Window* _window = nullptr;
    bool _sdlStarted = false;
    bool _quitRequested = false;
    int64_t _frame = 0;
};

} // namespace Platform
