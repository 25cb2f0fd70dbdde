#pragma once

#include "platform/scene/SceneComponent.h"

namespace Platform {
class AudioSourceComponent;
class Transform;
} // namespace Platform

namespace Vexmire {

/// A sound that belongs to its object: plays the object's own audio source at a slightly varied pitch.
class EmbedSound : public Platform::SceneComponent {
public:
    float pitch = 1.0f;           // base playback speed, 0..3
    float pitchRandomness = 0.1f; // added to pitch on every play

    /// Sets the source's pitch to `pitch` + `pitchRandomness` and plays it; a warning without a source.
    void PlaySound();

    void OnWake() override;

    static void Describe(Platform::TypeBuilder<EmbedSound>& aType);

private:
    Platform::Transform* _t = nullptr;                      // own object's
    Platform::AudioSourceComponent* _audioSource = nullptr; // same object's; nullptr without one
};

} // namespace Vexmire
