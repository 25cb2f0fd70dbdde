/*
 * Holds the settings and the fuse state of a charge, but does not burn the fuse itself.
 * `ActivateFuse` sets the countdown and `FuseTowards` adds sparks on one side;
 * `ExplosiveDamageSystem` then lowers `FuseDelay` and sets `ActivateImpulse` at the explosion.
 * These public flags are the whole link between the charge and its systems, so a charge is used
 * again only after `Reset` has cleared them.
 */
#include "game/player/combat/Explosive.h"

#include "framework/effects/KelCameraShakePreset.h"
#include "game/core/saves/SettingsBox.h"
#include "game/core/saves/SettingsBoxLoader.h"
#include "game/core/sound/InstantSound.h"
#include "game/core/sound/SoundPreset.h"
#include "game/player/combat/Health.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

PLATFORM_REGISTER_TYPE(Vexmire::Explosive)

namespace Vexmire {

void Explosive::Describe(Platform::TypeBuilder<Explosive>& aType) {
    aType.Base<Platform::SceneComponent>().Name("Explosive");
    // Only the designer fields are registered; the runtime state is left out and starts from the
    // defaults in the class.
    aType.Field("damageRange", &Explosive::damageRange).Serialized();
    aType.Field("force", &Explosive::force).Serialized();
    aType.Field("radius", &Explosive::radius).Serialized();
    aType.Field("startDecay", &Explosive::startDecay).Serialized();
    aType.Field("minDistance", &Explosive::minDistance).Serialized();
    aType.Field("pixelsPerUnit", &Explosive::pixelsPerUnit).Serialized();
    aType.Field("damageMask", &Explosive::damageMask).Serialized();
    aType.Field("impulseMask", &Explosive::impulseMask).Serialized();
    aType.Field("fuseFromDamage", &Explosive::fuseFromDamage).Serialized();
    aType.Field("explodeFromBullet", &Explosive::explodeFromBullet).Serialized();
    aType.Field("shakePreset", &Explosive::shakePreset).Serialized();
    aType.Field("fuseOnAwake", &Explosive::fuseOnAwake).Serialized();
    aType.Field("fuseTime", &Explosive::fuseTime).Serialized();
    aType.Field("fuseEffect", &Explosive::fuseEffect).Serialized();
    aType.Field("fuseEffectSpawnRadius", &Explosive::fuseEffectSpawnRadius).Serialized();
    aType.Field("animateFuseRadius", &Explosive::animateFuseRadius).Serialized();
    aType.Field("radiusObject", &Explosive::radiusObject).Serialized();
    aType.Field("sprite", &Explosive::sprite).Serialized();
    aType.Field("startColor", &Explosive::startColor).Serialized();
    aType.Field("endColor", &Explosive::endColor).Serialized();
    aType.Field("fuseRadiusCurve", &Explosive::fuseRadiusCurve).Serialized();
    aType.Field("activationSoundId", &Explosive::activationSoundId).Serialized();
    aType.Field("explosionSoundId", &Explosive::explosionSoundId).Serialized();
    aType.Field("explosionEffectId", &Explosive::explosionEffectId).Serialized();
    aType.Field("explosionHapticId", &Explosive::explosionHapticId).Serialized();
}

// A pointer to the shared record, not a copy, so a changed radius setting counts from the next
// fuse on.
void Explosive::OnWake() { _settings = &SettingsBoxLoader::Shared(); }

float Explosive::Damage() const { return Health::GetHealthFromRange(damageRange); }

void Explosive::ShowRadius(bool aVisible) {
    if (Platform::Transform* indicator = radiusObject.Get())
        indicator->GetSceneObject().SetActive(aVisible);
}

void Explosive::ActivateFuse() {
    // A burning fuse is not wound back: with 0.5 s left, a second call leaves 0.5 s instead of the
    // full `fuseTime`.
    if (IsFuse || !GetSceneObject().IsActiveInHierarchy())
        return;
    IsFuse = true;
    FuseDelay = fuseTime;
    if (animateFuseRadius && _settings != nullptr && _settings->showExplodeRadius)
        ShowRadius(true);
    if (activationSoundId != SoundId::None) {
        // The sound is kept so that `ExplosiveDamageSystem::Explode` can stop it.
        if (auto* sounds = GetComponent<SoundPreset>())
            FuseSound = sounds->MakeSound(activationSoundId, GetTransform().Position());
    }
}

void Explosive::FuseTowards(Platform::Vec2 aPoint) {
    // Whether this lit the fuse is not checked: on a charge already burning, the sparks still move
    // to the new side and play.
    ActivateFuse();
    Platform::ParticleSystem* effect = fuseEffect.Get();
    if (effect == nullptr)
        return;
    const Platform::Vec3 own = GetTransform().Position();
    const Platform::Vec2 towards(aPoint.x - own.x, aPoint.y - own.y);
    const float length = Platform::Vec2::Distance(aPoint, {own.x, own.y});
    // The direction is cut to length 1, then scaled. A charge at (1, 2) and a blast at (4, 6) give
    // (3, 4), length 5, unit (0.6, 0.8) and, with a spawn radius of 0.175, the offset (0.105,
    // 0.14). The threshold avoids dividing by a length near zero.
    const Platform::Vec2 unit = length < 0.00001f ? Platform::Vec2() : towards * (1.0f / length);
    effect->GetTransform().SetLocalPosition(Platform::Vec3(unit.x, unit.y, 0.0f) * fuseEffectSpawnRadius);
    effect->GetSceneObject().SetActive(true);
    effect->Play();
}

// The health beside the charge is not touched: one still at 0 would make the charge explode in the
// first step after it is fused again.
void Explosive::Reset() {
    ActivateImpulse = false;
    IsFuse = false;
    IsSpent = false;
    ImpulseDelay = 0.0f;
    FuseDelay = 0.0f;
    if (animateFuseRadius)
        ShowRadius(false);
}

void Explosive::Exploded() { EventExploded.Invoke(*this); }

} // namespace Vexmire
