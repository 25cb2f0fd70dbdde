#pragma once
#include <memory>

#include "framework/core/KelEvent.h"
#include "game/core/sound/EffectId.h"
#include "game/core/sound/HapticId.h"
#include "game/core/sound/SoundId.h"
#include "platform/core/Color.h"
#include "platform/core/Curve.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Vec2.h"
#include "platform/scene/SceneComponent.h"

namespace Kelmont {
class KelCameraShakePreset;
}
namespace Platform {
class ParticleSystem;
class SpriteRenderer;
class Transform;
} // namespace Platform

namespace Vexmire {

class InstantSound;
struct SettingsBox;

/// A fusable charge beside a `Health`: barrels, mines, bomb-carrying creatures, grenades. Once
/// fused its fuse burns down; when its health is 0 or below while fused, `ExplosiveDamageSystem`
/// blows it up (radius damage, chained fuses, sound, effect, haptic) and `ExplosiveImpulseSystem`
/// pushes the bodies around it 0.05 s later and raises `EventExploded`. After its push a charge is
/// spent: it neither explodes nor fuses again until `Reset`.
class Explosive : public Platform::SceneComponent {
public:
    using ExplodeDelegate = Kelmont::KelEvent<Explosive&>;

    // --- designer fields ---
    Platform::Vec2 damageRange{1.0f, 1.0f};                     // lower and upper damage of one victim hit
    float force = 10.0f;                                        // push strength
    float radius = 2.0f;                                        // of damage, push and fuse indicator
    float startDecay = 0.25f;                                   // fraction of the radius inside which the push does not decay
    float minDistance = 0.05f;                                  // smallest divisor of the push
    int pixelsPerUnit = 100;                                    // distance scale of the decaying push
    Platform::LayerMask damageMask;                             // layers that take damage and chain fuses
    Platform::LayerMask impulseMask;                            // layers whose bodies are pushed
    bool fuseFromDamage = true;                                 // another explosion in range fuses this charge
    bool explodeFromBullet = true;                              // a bullet hit blows it up at once
    std::shared_ptr<Kelmont::KelCameraShakePreset> shakePreset; // camera shake of the push
    bool fuseOnAwake = false;                                   // fused when it joins the engine
    float fuseTime = 2.0f;                                      // seconds from fuse to explosion
    Platform::Ref<Platform::ParticleSystem> fuseEffect;         // shown when another explosion fuses it
    float fuseEffectSpawnRadius = 0.175f;                       // offset of those particles towards the blast
    bool animateFuseRadius = false;                             // show and grow the radius indicator while fused
    Platform::Ref<Platform::Transform> radiusObject;            // the radius indicator
    Platform::Ref<Platform::SpriteRenderer> sprite;             // the indicator's sprite
    Platform::Color startColor = Platform::Color::White();
    Platform::Color endColor = Platform::Color::White();
    Platform::Curve fuseRadiusCurve; // indicator growth over the fuse (0 to 1)
    SoundId activationSoundId = SoundId::ActionPrimary;
    SoundId explosionSoundId = SoundId::Explosion;
    EffectId explosionEffectId = EffectId::Explosion;
    HapticId explosionHapticId = HapticId::Explosion;

    // --- runtime state the explosion systems set and read ---
    ExplodeDelegate EventExploded;
    bool ActivateImpulse = false; // exploded; the push is pending
    float ImpulseDelay = 0.0f;    // seconds until the push
    bool IsFuse = false;
    float FuseDelay = 0.0f;                // seconds of fuse left
    Platform::Ref<InstantSound> FuseSound; // the activation sound while it plays
    bool IsSpent = false;                  // pushed; it explodes again only after Reset

    /// One draw from `damageRange` in quarter steps (every read draws anew).
    [[nodiscard]] float Damage() const;

    /// Nothing when already fused or when its object is inactive. Otherwise fused with the full
    /// `fuseTime`; the radius indicator shows (with `animateFuseRadius` and the player's
    /// explode-radius setting) and the activation sound plays.
    void ActivateFuse();
    /// `ActivateFuse`, then, with a `fuseEffect`, the fuse particles placed `fuseEffectSpawnRadius`
    /// from the charge towards aPoint (at the charge when nearer than 0.00001) and played: a charge
    /// fused by a blast or a blow shows its sparks on that side.
    void FuseTowards(Platform::Vec2 aPoint);
    /// Back to idle: not fused, nothing pending, the indicator hidden.
    void Reset();
    /// Raises `EventExploded`.
    void Exploded();
    /// Shows or hides the radius indicator (when it has one).
    void ShowRadius(bool aVisible);

    void OnWake() override;

    static void Describe(Platform::TypeBuilder<Explosive>& aType);

private:
    const SettingsBox* _settings = nullptr; // the shared settings record
};

} // namespace Vexmire
