/*
 * Shows or hides a pick-up's picture and plays its feedback when it is taken. OnStart finds the
 * sprite that ShowSprite later switches and stamps the start time, so ShowSprite depends on it
 * having run unless Sprite was set elsewhere. PlayPickup needs no such preparation, as it looks up
 * its presets on the object at each call.
 */
#include "game/player/loot/Collectable.h"

#include "framework/tweening/KelTween.h"
#include "game/core/data/ThingPreset.h"
#include "game/core/sound/EffectPreset.h"
#include "game/core/sound/HapticPreset.h"
#include "game/core/sound/SoundPreset.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

void Collectable::ShowSprite(bool aVisible) {
    if (Platform::SpriteRenderer* sprite = Sprite.Get())
        sprite->SetEnabled(aVisible);
}

void Collectable::PlayPickup(const Platform::Vec3& aAt) {
    Platform::SceneObject& object = GetSceneObject();
    // The three lookups are independent, so a missing sound does not silence the effect or the
    // haptic.
    if (auto* sound = object.GetComponent<SoundPreset>())
        sound->MakeSound(SoundId::Pickup, aAt);
    if (auto* effect = object.GetComponent<EffectPreset>())
        effect->MakeEffect(EffectId::Pickup, aAt, 0.0f);
    if (auto* haptic = object.GetComponent<HapticPreset>())
        haptic->MakeHaptic(HapticId::Pickup);
}

void Collectable::OnStart() {
    Sprite = GetSceneObject().GetComponentInChildren<Platform::SpriteRenderer>(true);
    SpawnTime = static_cast<float>(Platform::Time::SinceStart());
}

// Selection, collection, pause and timing state is not listed here, nor are the sprite and the
// tween.
void Collectable::Describe(Platform::TypeBuilder<Collectable>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("preset", &Collectable::preset).Serialized();
    aType.Field("autoCollect", &Collectable::autoCollect).Serialized();
    aType.Field("delayBeforePlaceToPool", &Collectable::delayBeforePlaceToPool).Serialized();
    aType.Field("MagazineLoad", &Collectable::MagazineLoad).Serialized();
    aType.Field("DisableCollect", &Collectable::DisableCollect).Serialized();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::Collectable)
