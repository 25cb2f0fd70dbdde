/*
 * Connects an `AudioEngine` to SDL's default output: after `Open`, SDL's thread calls `Callback`,
 * which has the engine fill the buffer. The engine must outlive the open device, because only its
 * address is kept.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL.h>

#include <string>

#include "platform/audio/AudioEngine.h"
#include "platform/core/LogSink.h"

namespace Platform {

bool AudioDevice::Open(AudioEngine& aEngine) {
    Close();
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            LogSink::Write(LogSeverity::Warning,
                           std::string("[AudioDevice] No audio: ") + SDL_GetError() + "; sound is mixed without a device");
            return false;
        }
        // Remembered so that `Close` shuts down the subsystem only if this object started it.
        _startedSubsystem = true;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = aEngine.SampleRate();
    wanted.format = AUDIO_F32SYS;
    wanted.channels = AudioEngine::kChannels;
    wanted.samples = 1024;
    wanted.callback = &AudioDevice::Callback;
    wanted.userdata = this;
    _engine = &aEngine;
    SDL_AudioSpec obtained{};
    _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0); // no changes allowed: SDL converts for us
    if (_device == 0) {
        LogSink::Write(LogSeverity::Warning,
                       std::string("[AudioDevice] No audio device: ") + SDL_GetError() + "; sound is mixed without a device");
        // Also undoes the subsystem start made above.
        Close();
        return false;
    }
    // SDL opens devices paused; the callback starts running from here.
    SDL_PauseAudioDevice(_device, 0);
    return true;
}

void AudioDevice::Close() {
    // The device goes before its subsystem, and clearing both fields makes a second `Close`
    // harmless.
    if (_device != 0) {
        SDL_CloseAudioDevice(_device);
        _device = 0;
    }
    if (_startedSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _startedSubsystem = false;
    }
}

void AudioDevice::Callback(void* aUser, uint8_t* aStream, int aLength) {
    auto* device = static_cast<AudioDevice*>(aUser);
    // A frame is two floats, 8 bytes, so 8192 bytes make 1024 frames.
    const int frames = aLength / static_cast<int>(sizeof(float) * AudioEngine::kChannels);
    device->_engine->Mix(reinterpret_cast<float*>(aStream), frames);
}

} // namespace Platform
