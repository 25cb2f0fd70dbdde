#pragma once
#include <string>
#include <vector>

#include "game/core/data/ThingPreset.h"
#include "game/core/sound/EffectId.h"
#include "game/core/sound/SoundId.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Vec2.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class Collider2D;
class Collider2DComponent;
class SkeletonAnimationComponent;
} // namespace Platform

namespace Vexmire {

class Health;
class IDirectionProvider;
class MeleeAttackReceiver;
class SoundPreset;

/// Sends an attacker's melee blows to the receivers in reach. When its rig fires "begin_attack",
/// it tests its hit points (mirrored by the body's facing) in the physics steps of the next 0.2 s
/// and writes a hit into the `MeleeAttackReceiver` of the first thing found: the attacker's melee
/// damage, the push `blowForce` and the effect and sound ids. The melee damage system applies it.
class MeleeAttackBroadcaster : public Platform::SceneComponent {
public:
    static constexpr float kCheckDuration = 0.2f; // seconds of physics steps one swing tests

    // --- designer fields ---
    EffectId hitMeleeEffect = EffectId::ImpactMelee;
    SoundId hitMeleeSound = SoundId::None;
    SoundId attackSound = SoundId::None; // played at "begin_attack"
    Platform::LayerMask raycastMask;     // layers the hit points test
    Platform::Ref<Platform::SkeletonAnimationComponent> skeletonAnimation;
    bool allowMultipleDamage = false;        // one swing may hit several receivers
    Platform::Vec2 blowForce{30.0f, -30.0f}; // x mirrored by the facing
    bool applyForceToCenter = false;         // push at the receiver's position
    std::vector<Platform::Vec2> hitPoints;   // relative to the body, x for facing right

    Platform::Vec2 ImpactPoint; // where the last hit was found

    /// The swing's reach and push from a melee weapon.
    void ApplyMeleeFrom(const ThingPreset::MeleeWeapon& aWeapon);
    /// Back to the authored values.
    void ResetMelee();
    /// The next "begin_attack" plays the pooled sound of that name instead of `attackSound`; an
    /// empty name clears it.
    void SetSound(const std::string& aName);

    /// What the rig's event starts: a swing on a named "begin_attack".
    void OnAnimationEvent(const std::string& aName);
    [[nodiscard]] bool IsAttacking() const { return _isAttack; }
    [[nodiscard]] bool HasHit() const { return _hasHit; }
    /// One physics step of a swing: the hit test, then the window counts down.
    void AttackStep(float aStep);

    void OnWake() override;
    void OnStart() override;
    void OnFixedStep() override;
    void OnDestroyed() override;

    static void Describe(Platform::TypeBuilder<MeleeAttackBroadcaster>& aType);

private:
    void HitTest();
    /// The receiver a collider stands for, or null when the hit does not count.
    MeleeAttackReceiver* CheckReceiver(Platform::Collider2D& aCollider, Platform::Vec2 aPoint);
    [[nodiscard]] float Facing() const;
    void Unsubscribe();

    bool _isAttack = false;
    bool _hasHit = false;
    float _duration = 0.0f;
    Health* _health = nullptr;
    SoundPreset* _sounds = nullptr;
    IDirectionProvider* _direction = nullptr;
    std::vector<Platform::Collider2DComponent*> _colliders; // the attacker's own
    std::vector<MeleeAttackReceiver*> _blowedList;          // receivers hit in the current step
    bool _initialAllowMultipleDamage = false;
    Platform::Vec2 _initialBlowForce;
    bool _isCustomSound = false;
    std::string _soundName;
    Platform::Ref<Platform::SkeletonAnimationComponent> _subscribed;
    int _eventHandler = -1;
};

} // namespace Vexmire
