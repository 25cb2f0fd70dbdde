/*
 * Plays the audio source that sits on the same object, at a pitch computed from two serialized
 * fields. OnWake looks the source up and PlaySound uses it, repeating the lookup when it is still
 * missing.
 */
#include "game/core/sound/EmbedSound.h"

#include "framework/log/K.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/scene/SceneObject.h"

PLATFORM_REGISTER_TYPE(Vexmire::EmbedSound)

namespace Vexmire {

void EmbedSound::Describe(Platform::TypeBuilder<EmbedSound>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("pitch", &EmbedSound::pitch).Serialized();
    aType.Field("pitchRandomness", &EmbedSound::pitchRandomness).Serialized();
}

void EmbedSound::OnWake() {
    _t = &GetTransform();
    _audioSource = GetSceneObject().GetComponent<Platform::AudioSourceComponent>();
}

void EmbedSound::PlaySound() {
    // Covers a play before OnWake and a source added after it; once found, the pointer is kept.
    if (_audioSource == nullptr)
        _audioSource = GetSceneObject().GetComponent<Platform::AudioSourceComponent>();
    if (_audioSource == nullptr) {
        Kelmont::K::Warning("Sound `" + GetName() + "` has no AudioSource; nothing plays.", "EmbedSound", this);
        return;
    }
    // Set on each play, so changed fields take effect the next time.
    _audioSource->SetPitch(pitch + pitchRandomness);
    _audioSource->Play();
}

} // namespace Vexmire
