/*
 * Puts an audio source on a scene object and ties it to the object's life: waking looks up the
 * mixer group, switching on may start the sound, switching off stops it. Sound settings are
 * forwarded to the source, which holds their only copy. The component itself keeps just the group
 * name and the play-on-awake flag.
 */
#include "platform/audio/AudioSourceComponent.h"

#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/LogSink.h"
#include "platform/scene/SceneObject.h"

PLATFORM_REGISTER_TYPE(Platform::AudioSourceComponent)

namespace Platform {

// The quoted names are the keys of the serialized properties, so renaming one breaks data saved
// under the old name. The output is stored as a group name, not as a handle.
void AudioSourceComponent::Describe(TypeBuilder<AudioSourceComponent>& aType) {
    aType.Base<SceneComponent>().Name("AudioSource");
    aType.Property("clip", &AudioSourceComponent::Clip, &AudioSourceComponent::SetClip).Serialized();
    aType.Property("volume", &AudioSourceComponent::Volume, &AudioSourceComponent::SetVolume).Serialized();
    aType.Property("pitch", &AudioSourceComponent::Pitch, &AudioSourceComponent::SetPitch).Serialized();
    aType.Property("pan", &AudioSourceComponent::Pan, &AudioSourceComponent::SetPan).Serialized();
    aType.Property("loop", &AudioSourceComponent::Loop, &AudioSourceComponent::SetLoop).Serialized();
    aType.Property("mute", &AudioSourceComponent::Mute, &AudioSourceComponent::SetMute).Serialized();
    aType.Property("output", &AudioSourceComponent::Output, &AudioSourceComponent::SetOutput).Serialized();
    aType.Property("playOnAwake", &AudioSourceComponent::PlayOnAwake, &AudioSourceComponent::SetPlayOnAwake).Serialized();
}

AudioSourceComponent& AudioSourceComponent::SetClip(AudioClipPtr aClip) {
    _source.SetClip(std::move(aClip));
    return *this;
}

AudioSourceComponent& AudioSourceComponent::SetVolume(float aVolume) {
    _source.SetVolume(aVolume);
    return *this;
}

AudioSourceComponent& AudioSourceComponent::SetPitch(float aPitch) {
    _source.SetPitch(aPitch);
    return *this;
}

AudioSourceComponent& AudioSourceComponent::SetPan(float aPan) {
    _source.SetPan(aPan);
    return *this;
}

AudioSourceComponent& AudioSourceComponent::SetLoop(bool aLoop) {
    _source.SetLoop(aLoop);
    return *this;
}

AudioSourceComponent& AudioSourceComponent::SetMute(bool aMute) {
    _source.SetMute(aMute);
    return *this;
}

// Before waking, the name is only stored, and OnWake looks it up; afterwards a new name takes
// effect at once.
AudioSourceComponent& AudioSourceComponent::SetOutput(std::string aGroup) {
    _output = std::move(aGroup);
    if (IsAwake())
        ResolveOutput();
    return *this;
}

AudioSourceComponent& AudioSourceComponent::SetPlayOnAwake(bool aPlay) {
    _playOnAwake = aPlay;
    return *this;
}

AudioSourceComponent& AudioSourceComponent::SetTime(double aSeconds) {
    _source.SetTime(aSeconds);
    return *this;
}

// A missing mixer and an unknown group end alike: a warning and a null group. The result is not
// refreshed by itself, so a change of master mixer shows only after the next lookup.
void AudioSourceComponent::ResolveOutput() {
    if (_output.empty()) {
        _source.SetOutputGroup(nullptr);
        return;
    }
    const auto mixer = AudioEngine::Instance().MasterMixer();
    auto group = mixer ? mixer->FindGroup(_output) : nullptr;
    if (!group) {
        LogSink::Write(LogSeverity::Warning, "[AudioSource] `" + GetSceneObject().GetName() + "` names the mixer group `" + _output +
                                                 "`, which the game's mixer does not have; it plays straight to the output");
    }
    _source.SetOutputGroup(std::move(group));
}

void AudioSourceComponent::OnWake() { ResolveOutput(); }

// Runs at every switch-on, not just the first. A clip assigned later does not start by itself.
void AudioSourceComponent::OnSwitchOn() {
    if (_playOnAwake && _source.Clip())
        _source.Play();
}

// Stop also rewinds and clears a pause, so the next switch-on starts from the beginning unless a
// time is set in between.
void AudioSourceComponent::OnSwitchOff() { _source.Stop(); }

} // namespace Platform
