#include "platform/app/Application.h"

#include <SDL.h>

#include <string>

#include "platform/app/FrameLoop.h"
#include "platform/assets/Assets.h"
#include "platform/assets/ProjectSettings.h"
#include "platform/core/Time.h"
#include "platform/core/Clock.h"
#include "platform/core/Culture.h"
#include "platform/app/PlatformRuntime.h"
#include "platform/core/Guid.h"
#include "platform/core/LogSink.h"
#include "platform/core/Random.h"
#include "platform/core/Tasks.h"
#include "platform/device/Device.h"
#include "platform/physics/PhysicsSettings2D.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderHooks.h"

namespace Platform {

namespace {

// The run's overrides of culture, clocks, device facts and the preferences location.
void ApplyRunOptions(const Options& aOptions) {
    if (!aOptions.culture.empty()) {
        if (auto culture = Culture::FromName(aOptions.culture))
            Culture::SetCurrent(*culture);
    }
    if (aOptions.clock)
        Clock::SetFixed(*aOptions.clock);
    if (!aOptions.prefsDirectory.empty())
        Prefs::SetDirectory(aOptions.prefsDirectory);
    Device::Configure(aOptions.device);
    Device::SetDefaultScreenSize(aOptions.windowWidth, aOptions.windowHeight);
    // Layer names, sorting layers, the fixed step and the execution order come first: the physics
    // section names layers.
    Assets::SetRoot(aOptions.dataRoot);
    if (ProjectSettings::Current().Load(aOptions.dataRoot + "/ProjectSettings.json"))
        ProjectSettings::Current().Apply();
    PhysicsSettings2D::LoadProjectSettings(aOptions.dataRoot + "/ProjectSettings.json").Apply();
}

} // namespace

Application::Application(Options aOptions) : _options(std::move(aOptions)) {
    ApplyRunOptions(_options);
    _runtime = std::make_unique<PlatformRuntime>(_options, _options.dataRoot);
    // Going to the background may be the last the process sees: keep what was set.
    _pauseListener = Device::AddPauseListener([](bool aPaused) {
        SceneManager::BroadcastAppPause(aPaused);
        if (aPaused)
            Prefs::SaveIfOpen();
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
        if (_graphics)
            _renderHooks = std::make_unique<RenderHooks>(*_graphics);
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
    _renderHooks = std::make_unique<RenderHooks>(*_graphics);
    _runtime->Open(true);
    return true;
}

void Application::Close() {
    Device::AttachWindow(nullptr);
    _renderHooks.reset();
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
        if (_window != nullptr)
            SDL_GetWindowSize(_window, &width, &height);
        _runtime->HandleEvent(event, width, height);
        if (_eventHandler)
            _eventHandler(event);
    }
}

void Application::Present() {
    if (!_graphics)
        return;
    // The cameras drew in the Render phase's earlier hook; a render handler may draw over them.
    if (_renderHandler)
        _renderHandler(*_graphics, _frame);
    TakeScreenshots();
    _graphics->Present();
}

void Application::TakeScreenshots() {
    for (const Options::Screenshot& shot : _options.screenshots) {
        if (shot.frame != _frame)
            continue;
        if (!_graphics || !PngFile::Write(shot.path, _graphics->ReadFrame())) {
            LogSink::Write(LogSeverity::Error, "[Application] The screenshot of frame " + std::to_string(_frame) +
                                                   " could not be written to `" + shot.path + "`");
            _screenshotFailed = true;
        }
    }
}

bool Application::IsFrameRead(int64_t aFrame) const {
    if (_renderHandler)
        return true; // whatever draws over the frame may read it too
    for (const Options::Screenshot& shot : _options.screenshots) {
        if (shot.frame == aFrame)
            return true;
    }
    return false;
}

void Application::PaceFrame() {
    if (_window == nullptr || Time::TargetFrameRate() <= 0)
        return;
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t period = frequency / static_cast<uint64_t>(Time::TargetFrameRate());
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

void Application::BeginRun() {
    Time::Reset();
    Time::SetFixedDeltaTime(ProjectSettings::Current().fixedStep);
    Time::SetTargetFrameRate(_options.targetFrameRate);
    Random::SeedRun(_options.seed.value_or(0));
    if (_options.seed)
        Guid::Seed(*_options.seed); // seeded runs make the same identifiers (save keys) too
    Tasks::SetMode(_options.fixedDt ? TaskMode::Deterministic : TaskMode::Free);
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
    BeginRun();
    // The application's own drawing and present is the Render phase's hook of order 0: cameras
    // and UI that draw through the render handler, or hooks ordered before it, come first.
    const int presentHook = FrameLoop::AddHook(
        FramePhase::Render, [this] { Present(); }, 0);
    const int frameHook = FrameLoop::AddHook(
        FramePhase::Input,
        [this] {
            if (_frameHandler)
                _frameHandler(_frame);
        },
        1000);
    // Scripted input, the input mapping and the services' clock come before the game's frame; the
    // mixer advances (and is pulled headless) after the frame is drawn.
    const int runtimeBeginHook = FrameLoop::AddHook(
        FramePhase::Events, [this] { _runtime->BeginFrame(_frame); }, 0);
    const int runtimeEndHook = FrameLoop::AddHook(
        FramePhase::Audio, [this] { _runtime->EndFrame(); }, 0);
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const uint64_t start = SDL_GetPerformanceCounter();
    uint64_t last = start;
    double steppedTime = 0.0;
    while (!_quitRequested && (!_options.frames || _frame < *_options.frames)) {
        PumpEvents();
        if (_quitRequested) {
            break;
        }
        double delta = 0.0;
        double realtime = 0.0;
        if (_options.fixedDt) {
            delta = *_options.fixedDt; // a stepped clock: every run with the same flags sees the same times
            steppedTime += delta;
            realtime = steppedTime;
        } else {
            const uint64_t now = SDL_GetPerformanceCounter();
            const int target = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 60;
            delta = _frame == 0 ? 1.0 / target : static_cast<double>(now - last) / frequency;
            last = now;
            realtime = static_cast<double>(now - start) / frequency;
        }
        if (_graphics && _options.headless && !_options.renderAll)
            _graphics->SetDrawsSkipped(!IsFrameRead(_frame)); // nobody sees a headless frame unless it is read
        FrameLoop::RunFrame(delta, realtime);
        ++_frame;
        PaceFrame();
    }
    FrameLoop::RemoveHook(presentHook);
    FrameLoop::RemoveHook(frameHook);
    FrameLoop::RemoveHook(runtimeBeginHook);
    FrameLoop::RemoveHook(runtimeEndHook);
    // A normal end: objects switch off and hear that they are destroyed, as at any unload.
    SceneManager::Reset();
    for (const Options::Screenshot& shot : _options.screenshots) {
        if (shot.frame >= _frame) {
            LogSink::Write(LogSeverity::Error, "[Application] The run ended before frame " + std::to_string(shot.frame) +
                                                   "; no screenshot `" + shot.path + "`");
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
