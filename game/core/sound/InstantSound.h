#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Vec3.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class AudioSourceComponent;
class Transform;
} // namespace Platform

namespace Kelmont {
class KelEntity;
class KelPoolable;
} // namespace Kelmont

namespace Vexmire {

/// A pooled one-shot sound. Taking it from its pool adds its entity to the engine; `Play` starts a
/// clip; `InstantSoundSystem` stops it when the clip's length has run out on game time and puts it
/// back into the pool (which takes the entity out of the engine again). The template carries a
/// `KelEntity`, a `KelPoolable` and an `AudioSource` beside this component.
class InstantSound : public Platform::SceneComponent {
public:
    bool playRandom = true;       // a random clip on each play; else the clips in turn
    int32_t startSoundIndex = 0;  // first clip of the sequence, 0 .. Count - 1
    float pitchRandomness = 0.0f; // pitch spread either side of the base pitch, >= 0
    std::vector<Platform::AudioClipPtr> sounds;

    bool IsStopped = false; // set when the sound stops; read and cleared by InstantSoundSystem

    [[nodiscard]] int Count() const { return static_cast<int>(sounds.size()); }
    [[nodiscard]] bool IsPlaying() const { return _isPlaying; }
    /// Seconds of game time left of the clip that plays.
    [[nodiscard]] float Duration() const { return _duration; }
    InstantSound& SetDuration(float aSeconds) {
        _duration = aSeconds;
        return *this;
    }
    /// The clip to play next in sequence.
    [[nodiscard]] int SoundIndex() const { return _soundIndex; }

    /// Moves the object to aPosition and plays a random clip, or the next of the sequence.
    void Play(const Platform::Vec3& aPosition);
    void PlayRandomSound();
    /// Plays clip aIndex; nothing for an index outside the clips or while a clip plays, a warning
    /// for an empty slot.
    void PlayAt(int aIndex);
    /// While playing: stops the source and marks the sound stopped.
    void Stop();
    /// Marks the sound stopped without it having played, so the system puts it back into its pool
    /// (a missing clip, no clips, or a play refused).
    void Release();

    [[nodiscard]] Kelmont::KelPoolable* Poolable() const { return _poolable; }
    [[nodiscard]] Platform::AudioSourceComponent* AudioSource() const { return _audioSource; }

    void OnWake() override;
    void OnDestroyed() override;

    static void Describe(Platform::TypeBuilder<InstantSound>& aType);

private:
    void ExtractedHandler();
    void PlacedHandler();
    void StepSequence();

    Platform::Transform* _t = nullptr;                      // own object's; valid while the object lives
    Kelmont::KelPoolable* _poolable = nullptr;              // same object's
    Kelmont::KelEntity* _entity = nullptr;                  // same object's
    Platform::AudioSourceComponent* _audioSource = nullptr; // same object's
    float _basePitch = 1.0f;
    int _soundIndex = 0;
    bool _isPlaying = false;
    float _duration = 0.0f;
    uint64_t _extractedId = 0; // handlers on the poolable's events
    uint64_t _placedId = 0;
};

} // namespace Vexmire
