#include "platform/app/Application.h"

#include <SDL.h>

#include <string>

#include "platform/core/LogSink.h"

namespace Platform {

Application::Application(Options aOptions) : _options(std::move(aOptions)) {}

Application::~Application() { Close(); }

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
        return true;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        LogSink::Write(LogSeverity::Error, std::string("[Application] SDL could not start: ") + SDL_GetError());
        return false;
    }
    _sdlStarted = true;
    _window = SDL_CreateWindow("Vexmire", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _options.windowWidth, _options.windowHeight,
                               SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (_window == nullptr) {
        LogSink::Write(LogSeverity::Error, std::string("[Application] The window could not open: ") + SDL_GetError());
        return false;
    }
    return true;
}

void Application::Close() {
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
    }
}

void Application::Present() {
    if (_window == nullptr) {
        return;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(_window);
    if (surface == nullptr) {
        return;
    }
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 24, 20, 32));
    SDL_UpdateWindowSurface(_window);
}

int Application::Run() {
    if (!Open()) {
        Close();
        return 1;
    }
    while (!_quitRequested && (!_options.frames || _frame < *_options.frames)) {
        PumpEvents();
        if (_quitRequested) {
            break;
        }
        if (_frameHandler) {
            _frameHandler(_frame);
        }
        Present();
        ++_frame;
        if (_window != nullptr) {
            SDL_Delay(16); // until vsync and the target frame rate arrive with the renderer
        }
    }
    Close();
    return 0;
}

} // namespace Platform
