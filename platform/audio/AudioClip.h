#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace Platform {

/// Decoded sound: 32-bit float samples, interleaved, one or two channels, at the rate of its file.
/// Clips are immutable once made and shared between sources (std::shared_ptr<const AudioClip>).
class AudioClip : public Object {
public:
    /// Makes a clip from samples; aChannels is 1 or 2, aSampleRate in Hz (> 0). Bad arguments
    /// give nullptr and a warning.
    [[nodiscard]] static std::shared_ptr<AudioClip> FromSamples(std::string aName, int aSampleRate, int aChannels,
                                                                std::vector<float> aSamples);
    /// Decodes a WAV file (PCM 8/16/24/32-bit, float, ADPCM, as SDL reads them). A missing or broken
    /// file gives nullptr and a warning naming it. The clip's name is the file name without extension.
    [[nodiscard]] static std::shared_ptr<AudioClip> LoadWavFile(const std::string& aPath);
    /// The same from bytes in memory; aName names the clip and the warnings.
    [[nodiscard]] static std::shared_ptr<AudioClip> LoadWavBytes(std::span<const uint8_t> aBytes, std::string aName);

    [[nodiscard]] int SampleRate() const { return _sampleRate; }
    [[nodiscard]] int Channels() const { return _channels; }
    [[nodiscard]] int64_t Frames() const { return static_cast<int64_t>(_samples.size()) / _channels; }
    /// Length in seconds at pitch 1.
    [[nodiscard]] double Length() const { return static_cast<double>(Frames()) / _sampleRate; }
    [[nodiscard]] const std::vector<float>& Samples() const { return _samples; }
    /// Sample of one channel at a frame; a mono clip answers every channel with its one channel.
    [[nodiscard]] float Sample(int64_t aFrame, int aChannel) const {
        return _samples[static_cast<size_t>(aFrame * _channels + (aChannel < _channels ? aChannel : 0))];
    }

private:
    AudioClip(std::string aName, int aSampleRate, int aChannels, std::vector<float> aSamples);

    int _sampleRate = 48000;     // Hz
    int _channels = 1;           // 1 or 2
    std::vector<float> _samples; // interleaved, nominally -1..1
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace Platform
