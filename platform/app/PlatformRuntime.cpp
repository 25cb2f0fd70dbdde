#include "platform/app/PlatformRuntime.h"

#include <SDL.h>


#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Files.h"
#include "platform/core/LogSink.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SdlInputBridge.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/GameAnalytics.h"
#include "platform/services/Journal.h"

namespace Platform {
namespace {

// The text of a data file, or none with a warning.
bool ReadText(const std::string& aPath, std::string& aText) {
    auto text = Files::ReadText(aPath);
    if (!text) {
        LogSink::Write(LogSeverity::Warning, "[PlatformRuntime] `" + aPath + "` cannot be read; its defaults are used");
        return false;
    }
    aText = std::move(*text);
    return true;
}

} // namespace

PlatformRuntime::PlatformRuntime(const Options& aOptions, std::string aDataRoot) : _options(aOptions), _dataRoot(std::move(aDataRoot)) {}

PlatformRuntime::~PlatformRuntime() { Close(); }

void PlatformRuntime::LoadServiceBehaviour() {
    std::string text;
    if (ReadText(_dataRoot + "/Services/ad_network.json", text)) {
        AdNetwork::Instance().SetBehaviour(AdBehaviour::FromJsonText(text, _dataRoot + "/Services/ad_network.json"));
    }
    if (ReadText(_dataRoot + "/Services/game_analytics.json", text)) {
        GameAnalytics::Instance().SetBehaviour(AnalyticsBehaviour::FromJsonText(text, _dataRoot + "/Services/game_analytics.json"));
    }
}

void PlatformRuntime::Open(bool aWindow) {
    Close();
    _window = aWindow;
    _open = true;
    _startTicks = SDL_GetPerformanceCounter();
    _now = 0.0;
    _frameTime = 0.0;
    // 1. Input: the game's mapping, window events through SDL, gamepads in a window run.
    InputSystem& input = InputSystem::Instance();
    input.Configure(InputConfig::LoadFile(_dataRoot + "/Input/InputConfig.json"), &_bindings);
    _bridge = std::make_unique<SdlInputBridge>(input);
    if (aWindow && SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
            _startedControllers = true;
        } else {
            LogSink::Write(LogSeverity::Warning, std::string("[PlatformRuntime] No gamepads: ") + SDL_GetError());
        }
    }
    if (!_options.inputScript.empty()) {
        _script = InputScript::LoadFile(_options.inputScript);
    }
    // 2. Sound: the game's mixer; the sound card in a window run unless the mix is written to a file.
    AudioEngine& audio = AudioEngine::Instance();
    audio.SetMasterMixer(AudioMixer::LoadFile(_dataRoot + "/Audio/MasterMixer.mixer.json"));
    if (!_options.audioOut.empty()) {
        audio.StartCapture(_options.audioOut);
    } else if (aWindow) {
        _device.Open(audio);
    }
    // 3. Services: their behaviour, and the journal file.
    LoadServiceBehaviour();
    if (!_options.journalPath.empty()) {
        Journal::Instance().OpenFile(_options.journalPath);
    }
}

void PlatformRuntime::Close() {
    if (!_open) return;
    _open = false;
    _device.Close();
    AudioEngine::Instance().StopCapture();
    Journal::Instance().CloseFile();
    _bridge.reset(); // closes the gamepads before SDL goes
    if (_startedControllers) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        _startedControllers = false;
    }
}

void PlatformRuntime::HandleEvent(const SDL_Event& aEvent, int aWidth, int aHeight) {
    if (_bridge) _bridge->Handle(aEvent, aWidth, aHeight);
}

void PlatformRuntime::BeginFrame(int64_t aFrame) {
    const double previous = _now;
    if (_window) {
        _now = static_cast<double>(SDL_GetPerformanceCounter() - _startTicks) / static_cast<double>(SDL_GetPerformanceFrequency());
    } else {
        const int rate = _options.targetFrameRate > 0 ? _options.targetFrameRate : 60;
        _now = static_cast<double>(aFrame) / rate; // stepped: the same run gives the same times
    }
    _frameTime = std::max(0.0, _now - previous);
    InputSystem& input = InputSystem::Instance();
    for (const InputEvent& event : _script.EventsAt(aFrame)) {
        input.HandleEvent(event);
    }
    input.Update(_now);
    Journal::Instance().SetTime(_now);
    AdNetwork::Instance().Update(_now);
    GameAnalytics::Instance().Update(_now);
}

void PlatformRuntime::EndFrame() {
    AudioEngine& audio = AudioEngine::Instance();
    audio.AdvanceMixers(static_cast<float>(_frameTime));
    if (!_device.IsOpen()) {
        audio.Pull(_frameTime);
    }
}

} // namespace Platform
