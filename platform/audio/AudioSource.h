#pragma once
#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"

namespace Platform {

class AudioEngine;

/// A player of one clip at a time: volume, pitch, stereo pan, loop, play position, routed to a
/// mixer group. It registers with an engine while it lives (the process-wide one by default) and
/// is mixed on the engine's thread; all calls are made on the main thread.
class AudioSource {
public:
    explicit AudioSource(AudioEngine* aEngine = nullptr); // nullptr: AudioEngine::Instance()
    ~AudioSource();
    AudioSource(const AudioSource&) = delete; // the engine holds its address
    AudioSource& operator=(const AudioSource&) = delete;

    AudioSource& SetClip(AudioClipPtr aClip); // stops the source and rewinds it
    [[nodiscard]] AudioClipPtr Clip() const;
    AudioSource& SetVolume(float aVolume); // 0..1
    [[nodiscard]] float Volume() const;
    AudioSource& SetPitch(float aPitch); // playback speed, 0..3; 2 plays an octave up in half the time
    [[nodiscard]] float Pitch() const;
    AudioSource& SetPan(float aPan); // -1 left .. 1 right
    [[nodiscard]] float Pan() const;
    AudioSource& SetLoop(bool aLoop);
    [[nodiscard]] bool Loop() const;
    AudioSource& SetMute(bool aMute);
    [[nodiscard]] bool Mute() const;
    /// The group the source plays into; nullptr plays straight to the output.
    AudioSource& SetOutputGroup(std::shared_ptr<AudioMixerGroup> aGroup);
    [[nodiscard]] std::shared_ptr<AudioMixerGroup> OutputGroup() const;

    /// Play position in seconds of the clip (0 .. length). Setting it outside clamps.
    AudioSource& SetTime(double aSeconds);
    [[nodiscard]] double Time() const;

    /// Starts playing: from the set time when stopped, from the start when playing or paused.
    void Play();
    /// Stops and rewinds to 0.
    void Stop();
    void Pause();
    void UnPause();
    [[nodiscard]] bool IsPlaying() const; // false while paused, and after a clip without loop ends
    [[nodiscard]] bool IsPaused() const;

    /// Adds this source's output for aFrames frames at aRate Hz to an interleaved stereo buffer and
    /// advances it. Caller holds the audio lock (the engine does).
    void MixLocked(float* aStereo, int aFrames, int aRate);

private:
    AudioEngine* _engine = nullptr;
    AudioClipPtr _clip;
    std::shared_ptr<AudioMixerGroup> _group;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    float _pan = 0.0f;
    bool _loop = false;
    bool _mute = false;
    bool _playing = false;
    bool _paused = false;
    double _position = 0.0; // clip frames
};

} // namespace Platform
