#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/WavFileWriter.h"

namespace Platform {

class AudioMixer;
class AudioSource;

/// Mixes every live source into interleaved stereo float frames at one rate. Mix is the whole of
/// the mixing: the audio device's callback calls it in a window run, and Pull calls it from the
/// frame loop when there is no device, so the same frame times give the same samples.
class AudioEngine {
public:
    static constexpr int kDefaultSampleRate = 48000; // Hz
    static constexpr int kChannels = 2;

    explicit AudioEngine(int aSampleRate = kDefaultSampleRate);
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete; // sources hold its address
    AudioEngine& operator=(const AudioEngine&) = delete;

    /// The engine the game's sources play on.
    [[nodiscard]] static AudioEngine& Instance();

    [[nodiscard]] int SampleRate() const { return _sampleRate; }

    /// Renders aFrames frames into aStereo (2 × aFrames floats, overwritten) and advances the sources.
    void Mix(float* aStereo, int aFrames);
    /// Renders the frames that aSeconds of frame time hold (fractions carried to the next call),
    /// appending them to the capture file when one is open. Returns the frames rendered.
    int Pull(double aSeconds);
    /// The frames the last Pull rendered (interleaved stereo), for tests.
    [[nodiscard]] const std::vector<float>& LastPulled() const { return _pulled; }

    /// Advances the snapshot transitions of the mixers registered for the frame loop.
    void AdvanceMixers(float aSeconds);
    void AddMixer(std::shared_ptr<AudioMixer> aMixer);
    /// The game's mixer (data/Audio/MasterMixer.mixer.json in a run); none until set. It replaces
    /// the previous one among the mixers that advance.
    void SetMasterMixer(std::shared_ptr<AudioMixer> aMixer);
    [[nodiscard]] std::shared_ptr<AudioMixer> MasterMixer() const { return _master; }

    /// Writes everything later Pulls render to a 16-bit WAV file; false with a warning when the
    /// file cannot be made.
    bool StartCapture(const std::string& aPath);
    void StopCapture();

    /// Master output level, linear 0..1 (the device volume of the game).
    void SetOutputVolume(float aVolume);

    void Register(AudioSource* aSource);   // called by AudioSource
    void Unregister(AudioSource* aSource); // called by AudioSource
    [[nodiscard]] int SourceCount() const;

private:
    int _sampleRate;
    float _outputVolume = 1.0f;
    std::vector<AudioSource*> _sources; // not owned; each unregisters before it dies
    std::vector<std::shared_ptr<AudioMixer>> _mixers;
    std::shared_ptr<AudioMixer> _master;
    double _pendingFrames = 0.0;
    std::vector<float> _pulled;
    std::unique_ptr<WavFileWriter> _capture;
};

} // namespace Platform
