#pragma once
#include <string>
#include <vector>

#include "framework/fsm/FSMState.h"
#include "game/player/body/AnimationId.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Vec2.h"
#include "platform/physics/PhysicsTypes.h"

namespace Platform {
class SkeletonAnimationComponent;
class Transform;
} // namespace Platform

namespace Kelmont {
class KelEffectSpawner;
}

namespace Vexmire {

class CreatureAnimation;
class EffectPreset;
class SoundPreset;
class StaticWeapon;

/// The body postures of zombies and turrets: states of their state-ID machine, chosen each frame
/// by the creature movement system. They play the creature's animations on track 1 and make the
/// side effects of a posture: attack sounds, the turret's shots, muzzle flash and cases, and the
/// landing dust and sound.
class CreatureBodyState : public Kelmont::FSM::FSMState {
public:
    static constexpr int kTrack = 1;

    void Create(Platform::SceneObject& aOwner) override;
    void OnDestroyed() override { UnsubscribeEvents(); }
    static void Describe(Platform::TypeBuilder<CreatureBodyState>& aType) { aType.Base<Kelmont::FSM::FSMState>(); }

protected:
    /// The rig's event subscription, kept while a landing waits for "end_anim".
    void SubscribeEvents();
    void UnsubscribeEvents();
    [[nodiscard]] bool IsSubscribed() const { return _subscribed != nullptr; }
    virtual void OnAnimationEvent(const std::string& aName) { (void)aName; }

    Platform::Ref<CreatureAnimation> _animation;

private:
    int _eventHandler = 0;
    Platform::SkeletonAnimationComponent* _subscribed = nullptr;
};

/// Standing: `idle`, looped.
class CreatureStateIdle : public CreatureBodyState {
public:
    void Enter() override;
    static void Describe(Platform::TypeBuilder<CreatureStateIdle>& aType) { aType.Base<CreatureBodyState>(); }
};

/// Walking: `walkForward`, or `walkBackward` while the body moves against its facing; an
/// animation starts only when the choice changes (and on the first walking frame).
class CreatureStateWalk : public CreatureBodyState {
public:
    void Enter() override;
    void Execute() override;
    /// `WalkBackward` when facing right (+1) and moving left, or facing left (-1) and moving right.
    [[nodiscard]] static AnimationId Choose(float aDirection, float aVelocityX);
    static void Describe(Platform::TypeBuilder<CreatureStateWalk>& aType) { aType.Base<CreatureBodyState>(); }

private:
    AnimationId _curAnim = AnimationId::IdleMain;
    AnimationId _prevAnim = AnimationId::IdleMain;
};

/// Falling: `fall`, looped. Landing (leaving the state) plays a locked `landing`, unlocked at its
/// "end_anim"; where a ray finds the ground within `distance`, also "fx_landing" and the sound
/// `Landing`.
class CreatureStateFall : public CreatureBodyState {
public:
    Platform::LayerMask groundMask;
    Platform::Vec2 rayDirection{0.0f, -1.0f};
    float distance = 1.0f;
    Platform::Vec2 effectOffset;

    void Create(Platform::SceneObject& aOwner) override;
    void Enter() override;
    void Exit() override;
    [[nodiscard]] const Platform::RaycastHit2D& LastHit() const { return _raycastHit; }
    static void Describe(Platform::TypeBuilder<CreatureStateFall>& aType);

protected:
    void OnAnimationEvent(const std::string& aName) override;

private:
    Platform::Ref<Platform::Transform> _transform;
    Platform::Ref<Kelmont::KelEffectSpawner> _effectSpawner;
    Platform::Ref<SoundPreset> _sound;
    Platform::RaycastHit2D _raycastHit;
};

class ZombieStateIdle : public CreatureStateIdle {
public:
    static void Describe(Platform::TypeBuilder<ZombieStateIdle>& aType) { aType.Base<CreatureStateIdle>(); }
};
class TurretStateIdle : public CreatureStateIdle {
public:
    static void Describe(Platform::TypeBuilder<TurretStateIdle>& aType) { aType.Base<CreatureStateIdle>(); }
};
class ZombieStateWalk : public CreatureStateWalk {
public:
    static void Describe(Platform::TypeBuilder<ZombieStateWalk>& aType) { aType.Base<CreatureStateWalk>(); }
};
class TurretStateWalk : public CreatureStateWalk {
public:
    static void Describe(Platform::TypeBuilder<TurretStateWalk>& aType) { aType.Base<CreatureStateWalk>(); }
};
class ZombieStateFall : public CreatureStateFall {
public:
    static void Describe(Platform::TypeBuilder<ZombieStateFall>& aType) { aType.Base<CreatureStateFall>(); }
};
class TurretStateFall : public CreatureStateFall {
public:
    static void Describe(Platform::TypeBuilder<TurretStateFall>& aType) { aType.Base<CreatureStateFall>(); }
};

/// The zombie's blow: `basicAttack`, looped; the sound `AttackPrimary` at each "begin_attack".
class ZombieStateAttack : public CreatureBodyState {
public:
    void Create(Platform::SceneObject& aOwner) override;
    void Enter() override;
    void Execute() override;
    static void Describe(Platform::TypeBuilder<ZombieStateAttack>& aType) { aType.Base<CreatureBodyState>(); }

private:
    Platform::Ref<SoundPreset> _sounds;
};

/// The turret's shots. It plays no animation itself (the fire action does); at each
/// "begin_attack" it fires `bulletsPerShot` pooled bullets from the muzzle with the flash and the
/// sound, and at each "eff_collet" it throws a case.
class TurretStateAttack : public CreatureBodyState {
public:
    /// One bullet of a shot, as drawn.
    struct Shot {
        std::string bullet; // the pool's name
        float angle = 0.0f; // radians
        float speed = 0.0f;
        float damage = 0.0f;
        float impulse = 0.0f;
    };

    void Create(Platform::SceneObject& aOwner) override;
    void Execute() override;
    /// The bullets of one shot along aBaseAngle (radians): for each, a spread, an entry, a speed
    /// and an impulse drawn in that order. Entries without a template are left out.
    [[nodiscard]] static std::vector<Shot> DrawShots(const StaticWeapon& aWeapon, float aBaseAngle);
    static void Describe(Platform::TypeBuilder<TurretStateAttack>& aType) { aType.Base<CreatureBodyState>(); }

private:
    void Shoot();
    void EjectCase();

    Platform::Ref<SoundPreset> _sounds;
    Platform::Ref<EffectPreset> _effects;
};

} // namespace Vexmire
