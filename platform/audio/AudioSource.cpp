/*
 * Plays one clip into a stereo buffer, resampling it by linear interpolation and scaling it by
 * volume, mixer group and pan. Setters and transport calls change fields under the audio mutex;
 * MixLocked, which expects that mutex to be held already, reads them and moves the play position
 * on. The position counts clip frames, so it does not depend on the output rate. Playing and
 * paused are never both set, and both are clear when stopped.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioLock.h"

namespace Platform {

// Registration comes last, once every field has its starting value, because the engine may mix the
// source from then on. The engine is kept so that the destructor unregisters from the same one.
AudioSource::AudioSource(AudioEngine* aEngine) : _engine(aEngine != nullptr ? aEngine : &AudioEngine::Instance()) {
    _engine->Register(this);
}

AudioSource::~AudioSource() { _engine->Unregister(this); }

AudioSource& AudioSource::SetClip(AudioClipPtr aClip) {
    std::lock_guard lock(AudioMutex());
    _clip = std::move(aClip);
    _playing = false;
    _paused = false;
    _position = 0.0;
    return *this;
}

AudioClipPtr AudioSource::Clip() const {
    std::lock_guard lock(AudioMutex());
    return _clip;
}

AudioSource& AudioSource::SetVolume(float aVolume) {
    std::lock_guard lock(AudioMutex());
    _volume = std::isfinite(aVolume) ? std::clamp(aVolume, 0.0f, 1.0f) : 0.0f;
    return *this;
}

float AudioSource::Volume() const {
    std::lock_guard lock(AudioMutex());
    return _volume;
}

AudioSource& AudioSource::SetPitch(float aPitch) {
    std::lock_guard lock(AudioMutex());
    _pitch = std::isfinite(aPitch) ? std::clamp(aPitch, 0.0f, 3.0f) : 1.0f;
    return *this;
}

float AudioSource::Pitch() const {
    std::lock_guard lock(AudioMutex());
    return _pitch;
}

AudioSource& AudioSource::SetPan(float aPan) {
    std::lock_guard lock(AudioMutex());
    _pan = std::isfinite(aPan) ? std::clamp(aPan, -1.0f, 1.0f) : 0.0f;
    return *this;
}

float AudioSource::Pan() const {
    std::lock_guard lock(AudioMutex());
    return _pan;
}

AudioSource& AudioSource::SetLoop(bool aLoop) {
    std::lock_guard lock(AudioMutex());
    _loop = aLoop;
    return *this;
}

bool AudioSource::Loop() const {
    std::lock_guard lock(AudioMutex());
    return _loop;
}

AudioSource& AudioSource::SetMute(bool aMute) {
    std::lock_guard lock(AudioMutex());
    _mute = aMute;
    return *this;
}

bool AudioSource::Mute() const {
    std::lock_guard lock(AudioMutex());
    return _mute;
}

AudioSource& AudioSource::SetOutputGroup(std::shared_ptr<AudioMixerGroup> aGroup) {
    std::lock_guard lock(AudioMutex());
    _group = std::move(aGroup);
    return *this;
}

std::shared_ptr<AudioMixerGroup> AudioSource::OutputGroup() const {
    std::lock_guard lock(AudioMutex());
    return _group;
}

// At 44100 Hz, 1.5 s becomes frame 66150. The upper limit is one past the last frame: Play rewinds
// from there, and a looping mix wraps to 0. Without a clip there is no rate to convert with, so
// the time is dropped; set the clip first.
AudioSource& AudioSource::SetTime(double aSeconds) {
    std::lock_guard lock(AudioMutex());
    if (!_clip || !std::isfinite(aSeconds)) {
        _position = 0.0;
        return *this;
    }
    _position = std::clamp(aSeconds * _clip->SampleRate(), 0.0, static_cast<double>(_clip->Frames()));
    return *this;
}

double AudioSource::Time() const {
    std::lock_guard lock(AudioMutex());
    return _clip ? _position / _clip->SampleRate() : 0.0;
}

void AudioSource::Play() {
    std::lock_guard lock(AudioMutex());
    if (_playing || _paused || (_clip && _position >= static_cast<double>(_clip->Frames()))) {
        _position = 0.0;
    }
    _playing = _clip != nullptr;
    _paused = false;
}

void AudioSource::Stop() {
    std::lock_guard lock(AudioMutex());
    _playing = false;
    _paused = false;
    _position = 0.0;
}

void AudioSource::Pause() {
    std::lock_guard lock(AudioMutex());
    if (_playing) {
        _playing = false;
        _paused = true;
    }
}

void AudioSource::UnPause() {
    std::lock_guard lock(AudioMutex());
    if (_paused) {
        _paused = false;
        _playing = true;
    }
}

bool AudioSource::IsPlaying() const {
    std::lock_guard lock(AudioMutex());
    return _playing;
}

bool AudioSource::IsPaused() const {
    std::lock_guard lock(AudioMutex());
    return _paused;
}

void AudioSource::MixLocked(float* aStereo, int aFrames, int aRate) {
    if (!_playing || !_clip || _clip->Frames() == 0) {
        // With an empty clip this ends playback, so IsPlaying does not stay true when there is
        // nothing to play.
        _playing = _playing && _clip && _clip->Frames() > 0;
        return;
    }
    const AudioClip& clip = *_clip;
    const double length = static_cast<double>(clip.Frames());
    // Clip frames per output frame: a 22050 Hz clip at pitch 2 on a 44100 Hz output gives 1.0.
    // Pitch 0 gives 0, so the source keeps playing without moving on.
    const double step = static_cast<double>(_pitch) * clip.SampleRate() / aRate;
    const float groupGain = _group ? _group->Mixer().EffectiveGainLocked(_group->Index()) : 1.0f;
    const float gain = _mute ? 0.0f : _volume * groupGain;
    // Balance pan: the centre plays both sides at full level, a side fades the other one out.
    const float left = gain * (_pan > 0.0f ? 1.0f - _pan : 1.0f);
    const float right = gain * (_pan < 0.0f ? 1.0f + _pan : 1.0f);
    const int64_t last = clip.Frames() - 1;
    for (int i = 0; i < aFrames; ++i) {
        if (_position >= length) {
            if (!_loop) {
                _playing = false;
                _position = 0.0;
                return;
            }
            // fmod keeps the overshoot, so the loop stays in time: position 1001.5 in a 1000-frame
            // clip goes on at 1.5. It also copes with a step longer than the clip.
            _position = std::fmod(_position, length);
        }
        const auto index = static_cast<int64_t>(_position);
        const auto fraction = static_cast<float>(_position - static_cast<double>(index));
        // When looping, the last frame blends into frame 0 across the seam; otherwise it is its
        // own neighbour, so no read goes past the end.
        const int64_t next = index < last ? index + 1 : (_loop ? 0 : last);
        // Silence skips the sampling but not the advance below, so a source that is unmuted is
        // heard where it would have been by then.
        if (gain != 0.0f) {
            const float l0 = clip.Sample(index, 0);
            const float r0 = clip.Sample(index, 1);
            aStereo[2 * i] += left * (l0 + (clip.Sample(next, 0) - l0) * fraction);
            aStereo[2 * i + 1] += right * (r0 + (clip.Sample(next, 1) - r0) * fraction);
        }
        _position += step;
    }
    if (!_loop && _position >= length) { // played out with the last frame: ends now, not one block later
        _playing = false;
        _position = 0.0;
    }
}

} // namespace Platform
