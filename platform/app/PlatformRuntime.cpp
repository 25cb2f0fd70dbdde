#include "platform/app/PlatformRuntime.h"

#include <SDL.h>

#include "platform/core/Time.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Files.h"
#include "platform/core/LogSink.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SdlInputBridge.h"
#include "platform/services/AdCard.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/GameAnalytics.h"
#include "platform/services/Journal.h"
#include "platform/ui/UICamera.h"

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
    // 3. Services: their behaviour, the card of a playing ad, and the journal file.
    LoadServiceBehaviour();
    _adCard = std::make_unique<AdCard>(AdNetwork::Instance(), input);
    if (!_options.journalPath.empty()) {
        Journal::Instance().OpenFile(_options.journalPath);
    }
}

void PlatformRuntime::Close() {
    if (!_open)
        return;
    _open = false;
    _device.Close();
    AudioEngine::Instance().StopCapture();
    Journal::Instance().CloseFile();
    _adCard.reset();
    _bridge.reset(); // closes the gamepads before SDL goes
    if (_startedControllers) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        _startedControllers = false;
    }
}

void PlatformRuntime::HandleEvent(const SDL_Event& aEvent, int aWidth, int aHeight) {
    if (_bridge)
        _bridge->Handle(aEvent, aWidth, aHeight);
}

void PlatformRuntime::StepInputAndServices() {
    const double now = Time::UnscaledSinceStart();
    InputSystem::Instance().Update(now);
    Journal::Instance().SetTime(now);
    // Analytics first: the ad network's notifications start and stop its timers on this frame's clock.
    GameAnalytics::Instance().Update(now);
    AdNetwork::Instance().Update(now);
}

void PlatformRuntime::StepAudio(bool aPull) {
    AudioEngine& audio = AudioEngine::Instance();
    // The frame's time from the clock's double total: single-precision deltas would lose samples.
    static double last = 0.0;
    const double now = Time::UnscaledSinceStart();
    const double delta = now >= last ? now - last : now; // the clock was reset: a new run
    last = now;
    audio.AdvanceMixers(static_cast<float>(delta));
    if (aPull) {
        audio.Pull(delta);
    }
}

void PlatformRuntime::BeginFrame(int64_t aFrame) {
    InputSystem& input = InputSystem::Instance();
    for (const InputEvent& event : _script.EventsAt(aFrame, &UICamera::ScreenCentreOfWidget)) {
        input.HandleEvent(event);
    }
    StepInputAndServices();
    RequestAds(aFrame);
}

void PlatformRuntime::RequestAds(int64_t aFrame) {
    for (const Options::AdShow& show : _options.adShows) {
        if (show.frame != aFrame)
            continue;
        // The journal records a failed load; a loaded ad holds itself while it plays.
        AdNetwork::Instance().Load(
            show.rewarded ? AdFormat::Rewarded : AdFormat::Interstitial, show.adUnitId, [](const std::shared_ptr<Ad>& aAd) { aAd->Show(); },
            nullptr);
    }
}

void PlatformRuntime::EndFrame() { StepAudio(!_device.IsOpen()); }

} // namespace Platform
