#include "game/core/sound/InstantSound.h"

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/log/K.h"
#include "framework/pools/KelPoolable.h"
#include "framework/utils/KelRandom.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

PLATFORM_REGISTER_TYPE(Vexmire::InstantSound)

namespace Vexmire {

using Kelmont::K;

void InstantSound::Describe(Platform::TypeBuilder<InstantSound>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("playRandom", &InstantSound::playRandom).Serialized();
    aType.Field("startSoundIndex", &InstantSound::startSoundIndex).Serialized();
    aType.Field("pitchRandomness", &InstantSound::pitchRandomness).Serialized();
    aType.Field("sounds", &InstantSound::sounds).Serialized();
}

void InstantSound::OnWake() {
    Platform::SceneObject& object = GetSceneObject();
    _t = &GetTransform();
    _poolable = object.GetComponent<Kelmont::KelPoolable>();
    _entity = object.GetComponent<Kelmont::KelEntity>();
    _audioSource = object.GetComponent<Platform::AudioSourceComponent>();
    if (_poolable != nullptr) {
        _extractedId = _poolable->EventExtractedFromPool.Add([this] { ExtractedHandler(); });
        _placedId = _poolable->EventPlacedToPool.Add([this] { PlacedHandler(); });
    } else {
        K::Warning("Sound `" + GetName() + "` has no KelPoolable; it is never returned to a pool.", "InstantSound", this);
    }
    if (_audioSource == nullptr)
        K::Warning("Sound `" + GetName() + "` has no AudioSource; it stays silent.", "InstantSound", this);
    // A template saved inactive wakes only when its copy is first taken, after the take's events
    // were raised: join the engine now, as the extracted handler would have.
    if (_poolable != nullptr && _poolable->Pool() != nullptr && !_poolable->IsInPool())
        ExtractedHandler();
    _basePitch = _audioSource != nullptr ? _audioSource->Pitch() : 1.0f;
    _soundIndex = startSoundIndex >= 0 && startSoundIndex < Count() ? startSoundIndex : 0;
}

void InstantSound::OnDestroyed() {
    if (_poolable != nullptr) {
        _poolable->EventExtractedFromPool.Remove(_extractedId);
        _poolable->EventPlacedToPool.Remove(_placedId);
    }
    _poolable = nullptr;
    _entity = nullptr;
    _audioSource = nullptr;
}

void InstantSound::Play(const Platform::Vec3& aPosition) {
    if (_t != nullptr)
        _t->SetPosition(aPosition);
    const bool wasPlaying = _isPlaying;
    if (playRandom) {
        PlayRandomSound();
    } else {
        PlayAt(_soundIndex);
        StepSequence(); // whether or not a clip started
    }
    // A sound that could not start (no clips, an empty slot, no source) is finished at once, so the
    // system still puts it back into its pool instead of leaving it taken for ever.
    if (!wasPlaying && !_isPlaying)
        Release();
}

void InstantSound::PlayRandomSound() { PlayAt(Kelmont::KelRandom::Range(0, Count() - 1)); }

void InstantSound::PlayAt(int aIndex) {
    if (aIndex < 0 || aIndex >= Count() || _isPlaying)
        return;
    const Platform::AudioClipPtr& clip = sounds[static_cast<size_t>(aIndex)];
    if (clip == nullptr) {
        K::Warning("Some sounds in the sound prefab `" + GetName() + "` is not defined!", "InstantSound", this);
        return;
    }
    if (_audioSource == nullptr)
        return;
    _duration = static_cast<float>(clip->Length());
    _audioSource->SetClip(clip);
    _audioSource->SetPitch(_basePitch + Kelmont::KelRandom::Range(-pitchRandomness, pitchRandomness));
    _audioSource->Play();
    _isPlaying = true;
}

void InstantSound::Stop() {
    if (!_isPlaying)
        return;
    if (_audioSource != nullptr)
        _audioSource->Stop();
    _isPlaying = false;
    IsStopped = true;
    _duration = 0.0f;
}

void InstantSound::Release() {
    if (_isPlaying) {
        Stop();
        return;
    }
    IsStopped = true;
    _duration = 0.0f;
}

void InstantSound::ExtractedHandler() {
    if (_entity != nullptr && !_entity->IsAddedToEngine())
        Kelmont::KelEngine::AddEntity(*_entity);
}

void InstantSound::PlacedHandler() {
    // A sound put back by hand before its clip ended must not keep playing in the pool.
    if (_isPlaying)
        Stop();
    IsStopped = false;
    if (_entity != nullptr && _entity->IsAddedToEngine())
        Kelmont::KelEngine::RemoveEntity(*_entity);
}

void InstantSound::StepSequence() { _soundIndex = Count() > 0 ? (_soundIndex + 1) % Count() : 0; }

} // namespace Vexmire
