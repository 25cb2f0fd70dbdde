#pragma once
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {

/// An audio source on a scene object ("AudioSource" in scene and template files). It plays on
/// the process-wide audio engine, starts by itself when switched on with `playOnAwake`, and stops
/// when switched off. `output` names a group of the game's mixer ("Music", "Game", "UI"); `clip`
/// names a sound by resource path (`{"asset": "Sounds/Shot"}`, a .wav file). A clip that cannot be
/// loaded is warned about and leaves the source silent.
class AudioSourceComponent : public SceneComponent {
public:
    [[nodiscard]] AudioSource& Source() { return _source; }
    [[nodiscard]] const AudioSource& Source() const { return _source; }

    AudioSourceComponent& SetClip(AudioClipPtr aClip);
    [[nodiscard]] AudioClipPtr Clip() const { return _source.Clip(); }
    AudioSourceComponent& SetVolume(float aVolume);
    [[nodiscard]] float Volume() const { return _source.Volume(); }
    AudioSourceComponent& SetPitch(float aPitch);
    [[nodiscard]] float Pitch() const { return _source.Pitch(); }
    AudioSourceComponent& SetPan(float aPan);
    [[nodiscard]] float Pan() const { return _source.Pan(); }
    AudioSourceComponent& SetLoop(bool aLoop);
    [[nodiscard]] bool Loop() const { return _source.Loop(); }
    AudioSourceComponent& SetMute(bool aMute);
    [[nodiscard]] bool Mute() const { return _source.Mute(); }
    /// A group of the game's mixer by name; an unknown name plays straight to the output, with a warning.
    AudioSourceComponent& SetOutput(std::string aGroup);
    [[nodiscard]] std::string Output() const { return _output; }
    AudioSourceComponent& SetPlayOnAwake(bool aPlay);
    [[nodiscard]] bool PlayOnAwake() const { return _playOnAwake; }

    void Play() { _source.Play(); }
    void Stop() { _source.Stop(); }
    void Pause() { _source.Pause(); }
    void UnPause() { _source.UnPause(); }
    [[nodiscard]] bool IsPlaying() const { return _source.IsPlaying(); }
    AudioSourceComponent& SetTime(double aSeconds);
    [[nodiscard]] double Time() const { return _source.Time(); }

    void OnWake() override;
    void OnSwitchOn() override;
    void OnSwitchOff() override;

    static void Describe(TypeBuilder<AudioSourceComponent>& aType);

private:
    void ResolveOutput();

    AudioSource _source;
    std::string _output;
    bool _playOnAwake = true;
};

} // namespace Platform
