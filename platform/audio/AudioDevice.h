#pragma once
#include <cstdint>

namespace Platform {

class AudioEngine;

/// The sound card, through SDL: its callback runs AudioEngine::Mix on SDL's audio thread.
/// Needs SDL's audio subsystem; a run without a device pulls the engine from the frame loop instead.
class AudioDevice {
public:
    AudioDevice() = default;
    ~AudioDevice() { Close(); }
    AudioDevice(const AudioDevice&) = delete; // SDL's callback holds its address
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Opens the default output at the engine's rate, stereo float, and starts it. False with a
    /// warning when no device can be opened; the engine is then pulled by the caller.
    bool Open(AudioEngine& aEngine);
    void Close();
    [[nodiscard]] bool IsOpen() const { return _device != 0; }

private:
    static void Callback(void* aUser, uint8_t* aStream, int aLength);

    AudioEngine* _engine = nullptr;
    uint32_t _device = 0;
    bool _startedSubsystem = false;
};

} // namespace Platform
