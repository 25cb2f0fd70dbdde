#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/app/Options.h"
#include "platform/audio/AudioDevice.h"
#include "platform/input/InputScript.h"
#include "platform/input/PrefsInputDataStore.h"

union SDL_Event;

namespace Platform {

class AdCard;
class SdlInputBridge;

/// The sound, input and service stand-ins of one run, driven by the application's frame loop on
/// the frame clock's unscaled time: events go to the input mapping, each frame takes its scripted
/// input, updates the input and the services' clock, and a run without an audio device pulls the
/// mix by frame time (written to `--audio-out` when given). A window run plays through the sound
/// card instead. With `--fixed-dt` the times, and so the mix, repeat from run to run. A playing
/// ad is drawn over the frame as the ad network's card, and `--show-ad` asks for ads by frame.
class PlatformRuntime {
public:
    /// aDataRoot holds Input/InputConfig.json, Audio/MasterMixer.mixer.json and Services/*.json.
    PlatformRuntime(const Options& aOptions, std::string aDataRoot);
    ~PlatformRuntime();
    PlatformRuntime(const PlatformRuntime&) = delete; // SDL's audio callback and the rumble handler point into it
    PlatformRuntime& operator=(const PlatformRuntime&) = delete;

    /// After SDL has started. aWindow tells whether there is a window (and so gamepads and a sound card).
    void Open(bool aWindow);
    void Close();
    /// One SDL event of the window.
    void HandleEvent(const SDL_Event& aEvent, int aWidth, int aHeight);
    /// Before the game's frame: scripted input of the frame, then input and service clocks, then
    /// the ads `--show-ad` asks for at this frame.
    void BeginFrame(int64_t aFrame);
    /// After the frame: mixer transitions advance and, without a sound card, the mix is pulled.
    void EndFrame();

    /// The per-frame work of the process-wide input mapping and services, on the frame clock's
    /// unscaled time; a run without a PlatformRuntime (the test harness) calls these itself.
    static void StepInputAndServices();
    /// Advances the mixers by the frame's unscaled time and, when aPull, mixes that much sound.
    static void StepAudio(bool aPull);

private:
    void LoadServiceBehaviour();
    void RequestAds(int64_t aFrame);

    Options _options;
    std::string _dataRoot;
    std::unique_ptr<SdlInputBridge> _bridge;
    std::unique_ptr<AdCard> _adCard;
    PrefsInputDataStore _bindings; // the player's own bindings, in the preferences store
    AudioDevice _device;
    InputScript _script;
    bool _window = false;
    bool _open = false;
    bool _startedControllers = false;
};

} // namespace Platform
