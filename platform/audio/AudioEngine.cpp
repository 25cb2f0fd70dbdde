/*
 * Sums the registered sources into a stereo buffer, called either by the audio device or by `Pull`
 * from the frame loop. The source list and output volume are shared with the mixing thread and
 * guarded by `AudioMutex`. `Pull` also feeds the capture file, so audio rendered by a direct `Mix`
 * call is not recorded.
 */
#include "platform/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioLock.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"

namespace Platform {

AudioEngine::AudioEngine(int aSampleRate) : _sampleRate(aSampleRate > 0 ? aSampleRate : kDefaultSampleRate) {}

AudioEngine::~AudioEngine() { StopCapture(); }

AudioEngine& AudioEngine::Instance() {
    static AudioEngine engine;
    return engine;
}

void AudioEngine::Register(AudioSource* aSource) {
    std::lock_guard lock(AudioMutex());
    _sources.push_back(aSource);
}

void AudioEngine::Unregister(AudioSource* aSource) {
    // `Mix` holds this lock throughout, so once this returns no mix in progress still uses the
    // source.
    std::lock_guard lock(AudioMutex());
    std::erase(_sources, aSource);
}

int AudioEngine::SourceCount() const {
    std::lock_guard lock(AudioMutex());
    return static_cast<int>(_sources.size());
}

void AudioEngine::SetOutputVolume(float aVolume) {
    std::lock_guard lock(AudioMutex());
    _outputVolume = std::isfinite(aVolume) ? std::clamp(aVolume, 0.0f, 1.0f) : 1.0f;
}

void AudioEngine::Mix(float* aStereo, int aFrames) {
    if (aFrames <= 0) {
        return;
    }
    // Sources add to the buffer, so it has to start silent.
    std::fill(aStereo, aStereo + static_cast<ptrdiff_t>(aFrames) * kChannels, 0.0f);
    std::lock_guard lock(AudioMutex());
    for (AudioSource* source : _sources) {
        source->MixLocked(aStereo, aFrames, _sampleRate);
    }
    if (_outputVolume != 1.0f) {
        for (int i = 0; i < aFrames * kChannels; ++i) {
            aStereo[i] *= _outputVolume;
        }
    }
}

int AudioEngine::Pull(double aSeconds) {
    // Written this way round so that NaN is turned away along with zero and negative times.
    if (!(aSeconds > 0.0)) {
        _pulled.clear();
        return 0;
    }
    _pendingFrames += aSeconds * _sampleRate;
    // At 48000 Hz, 0.0101 s is 484.8 frames: 484 are rendered and 0.8 is carried, so the next
    // equal call renders 485. The tiny addition keeps a sum just short of a whole number from
    // losing a frame.
    const auto frames = static_cast<int>(std::floor(_pendingFrames + 1e-9));
    _pendingFrames = std::max(0.0, _pendingFrames - frames);
    _pulled.assign(static_cast<size_t>(frames) * kChannels, 0.0f);
    Mix(_pulled.data(), frames);
    if (_capture) {
        _capture->Append(_pulled.data(), frames);
    }
    return frames;
}

void AudioEngine::AddMixer(std::shared_ptr<AudioMixer> aMixer) {
    if (aMixer && std::find(_mixers.begin(), _mixers.end(), aMixer) == _mixers.end()) {
        _mixers.push_back(std::move(aMixer));
    }
}

void AudioEngine::SetMasterMixer(std::shared_ptr<AudioMixer> aMixer) {
    if (_master)
        std::erase(_mixers, _master); // the old one no longer advances
    // Null leaves the engine without a master, as `AddMixer` ignores it.
    _master = aMixer;
    AddMixer(std::move(aMixer));
}

void AudioEngine::AdvanceMixers(float aSeconds) {
    for (auto& mixer : _mixers) {
        mixer->Advance(aSeconds);
    }
}

bool AudioEngine::StartCapture(const std::string& aPath) {
    auto writer = std::make_unique<WavFileWriter>();
    if (!writer->Open(aPath, _sampleRate, kChannels)) {
        return false;
    }
    // Assigned only once the new file is open, so a failed start leaves a running capture going.
    _capture = std::move(writer);
    return true;
}

void AudioEngine::StopCapture() { _capture.reset(); }

} // namespace Platform
