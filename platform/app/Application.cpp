#include "platform/app/Application.h"

#include <SDL.h>

#include <string>

#include "platform/core/Clock.h"
#include "platform/core/Culture.h"
#include "platform/app/PlatformRuntime.h"
#include "platform/core/LogSink.h"
#include "platform/core/Tasks.h"
#include "platform/device/Device.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Graphics.h"
#include "platform/render/PngFile.h"

namespace Platform {

namespace {

// The run's overrides of culture, clocks, device facts and the preferences location.
void ApplyRunOptions(const Options& aOptions) {
    if (!aOptions.culture.empty()) {
        if (auto culture = Culture::FromName(aOptions.culture)) Culture::SetCurrent(*culture);
    }
    if (aOptions.clock) Clock::SetFixed(*aOptions.clock);
    if (!aOptions.prefsDirectory.empty()) Prefs::SetDirectory(aOptions.prefsDirectory);
    Device::Configure(aOptions.device);
    Device::SetDefaultScreenSize(aOptions.windowWidth, aOptions.windowHeight);
}

} // namespace

Application::Application(Options aOptions) : _options(std::move(aOptions)) {
    ApplyRunOptions(_options);
    _runtime = std::make_unique<PlatformRuntime>(_options, "data");
    // Going to the background may be the last the process sees: keep what was set.
    _pauseListener = Device::AddPauseListener([](bool aPaused) {
        if (aPaused) Prefs::SaveIfOpen();
    });
}

Application::~Application() {
    Device::RemovePauseListener(_pauseListener);
    Close();
}

Application& Application::SetRenderHandler(RenderHandler aHandler) {
    _renderHandler = std::move(aHandler);
    return *this;
}

Application& Application::SetEventHandler(EventHandler aHandler) {
    _eventHandler = std::move(aHandler);
    return *this;
}

Application& Application::SetFrameHandler(FrameHandler aHandler) {
    _frameHandler = std::move(aHandler);
    return *this;
}

bool Application::Open() {
    if (_options.headless) {
        // No display and no audio device: nothing a headless run does may need either.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            LogSink::Write(LogSeverity::Error, std::string("[Application] SDL could not start: ") + SDL_GetError());
            return false;
        }
        _sdlStarted = true;
        // Rendering goes on without a display; a run that cannot get a context still runs its
        // frames, only without pictures (a requested screenshot then fails the run).
        _graphics = GraphicsDevice::OpenHeadless(_options.windowWidth, _options.windowHeight);
        _runtime->Open(false);
        return true;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        LogSink::Write(LogSeverity::Error, std::string("[Application] SDL could not start: ") + SDL_GetError());
        return false;
    }
    _sdlStarted = true;
    GraphicsDevice::PrepareWindowAttributes();
    _window = SDL_CreateWindow("Vexmire", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _options.windowWidth, _options.windowHeight,
                               SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_OPENGL);
    if (_window == nullptr) {
        LogSink::Write(LogSeverity::Error, std::string("[Application] The window could not open: ") + SDL_GetError());
        return false;
    }
    Device::AttachWindow(_window);
    _graphics = GraphicsDevice::OpenForWindow(_window, _options.vsync);
    if (!_graphics) {
        LogSink::Write(LogSeverity::Error, "[Application] The window has no OpenGL 3.3 context; nothing can be drawn");
        return false;
    }
    _runtime->Open(true);
    return true;
}

void Application::Close() {
    Device::AttachWindow(nullptr);
    _graphics.reset();
    if (_window != nullptr) {
        SDL_DestroyWindow(_window);
        _window = nullptr;
    }
    if (_sdlStarted) {
        SDL_Quit();
        _sdlStarted = false;
    }
}

void Application::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT || (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
            _quitRequested = true;
        }
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && _graphics && _window != nullptr) {
            int width = 0;
            int height = 0;
            SDL_GL_GetDrawableSize(_window, &width, &height);
            _graphics->ResizeFrame(width, height); // the frame follows the window
        }
        Device::HandleEvent(event); // pause and resume
        int width = _options.windowWidth;
        int height = _options.windowHeight;
        if (_window != nullptr) SDL_GetWindowSize(_window, &width, &height);
        _runtime->HandleEvent(event, width, height);
        if (_eventHandler) _eventHandler(event);
    }
}

void Application::Present() {
    if (!_graphics) return;
    if (_renderHandler) {
        _renderHandler(*_graphics, _frame);
    } else {
        Graphics::Clear(_graphics->Frame(), 24 / 255.0f, 20 / 255.0f, 32 / 255.0f, 1.0f);
    }
    TakeScreenshots();
    _graphics->Present();
}

void Application::TakeScreenshots() {
    for (const Options::Screenshot& shot : _options.screenshots) {
        if (shot.frame != _frame) continue;
        if (!_graphics || !PngFile::Write(shot.path, _graphics->ReadFrame())) {
            LogSink::Write(LogSeverity::Error, "[Application] The screenshot of frame " + std::to_string(_frame) + " could not be written to `" +
                                                   shot.path + "`");
            _screenshotFailed = true;
        }
    }
}

void Application::PaceFrame() {
    if (_window == nullptr || _options.targetFrameRate <= 0) return;
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t period = frequency / static_cast<uint64_t>(_options.targetFrameRate);
    const uint64_t now = SDL_GetPerformanceCounter();
    if (_nextFrameTicks == 0 || now > _nextFrameTicks + period) {
        _nextFrameTicks = now + period; // late (or first): start the schedule afresh
        return;
    }
    if (now < _nextFrameTicks) {
        SDL_Delay(static_cast<uint32_t>((_nextFrameTicks - now) * 1000 / frequency));
    }
    _nextFrameTicks += period;
}

int Application::Run() {
    // Read the store at start, as a player's settings are needed from the first frame; a corrupt
    // store is reported and set aside now rather than at the first save.
    (void)Prefs::Store();
    if (!Open()) {
        Prefs::SaveIfOpen();
        Close();
        return 1;
    }
    while (!_quitRequested && (!_options.frames || _frame < *_options.frames)) {
        PumpEvents();
        if (_quitRequested) {
            break;
        }
        Tasks::PumpMainThread();
        _runtime->BeginFrame(_frame);
        if (_frameHandler) {
            _frameHandler(_frame);
        }
        Present();
        _runtime->EndFrame();
        ++_frame;
        PaceFrame();
    }
    for (const Options::Screenshot& shot : _options.screenshots) {
        if (shot.frame >= _frame) {
            LogSink::Write(LogSeverity::Error, "[Application] The run ended before frame " + std::to_string(shot.frame) + "; no screenshot `" +
                                                   shot.path + "`");
            _screenshotFailed = true;
        }
    }
    // A normal quit: finish the worker jobs (their continuations may store values), then keep the preferences.
    Tasks::WaitAll();
    Prefs::SaveIfOpen();
    Close();
    return _screenshotFailed ? 1 : 0;
}

} // namespace Platform
