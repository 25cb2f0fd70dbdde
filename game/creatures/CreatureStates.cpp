/*
 * Plays the posture animations of a creature on one track and turns animation flags and rig events
 * into sounds, bullets and effects. `Create` looks up the owner's components, `Enter` prepares the
 * posture, and `Execute` follows what changes while it lasts. The attack states share flags with
 * `CreatureAnimation` and clear each one as they handle it. A landing outlasts its state: `Exit`
 * starts it, and a later rig event ends it.
 */
#include "game/creatures/CreatureStates.h"

#include "framework/effects/KelEffectSpawner.h"
#include "framework/pools/KelPool.h"
#include "framework/utils/KelMath.h"
#include "framework/utils/KelRandom.h"
#include "game/core/data/StaticWeapon.h"
#include "game/core/sound/EffectPreset.h"
#include "game/core/sound/SoundPreset.h"
#include "game/creatures/AiStateBase.h"
#include "game/creatures/CreatureAnimation.h"
#include "game/player/combat/Bullet.h"
#include "platform/assets/Template.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletonAnimationComponent.h"

namespace Vexmire {

using Platform::Vec2;
using Platform::Vec3;

namespace {
// Weapon spread is in degrees and the muzzle angle in radians, so `DrawShots` converts one way
// with this and the effects convert back with `kRadToDeg`.
constexpr float kPi = 3.14159265358979f;
constexpr float kRadToDeg = 57.295776f;
} // namespace

// --- Base -------------------------------------------------------------------------------------

void CreatureBodyState::Create(Platform::SceneObject& aOwner) { _animation = aOwner.GetComponent<CreatureAnimation>(); }

// Does nothing while a handler is already attached, so two landings in quick succession share one
// subscription. A rig without an animation is left alone too.
void CreatureBodyState::SubscribeEvents() {
    CreatureAnimation* animation = _animation.Get();
    Platform::SkeletonAnimationComponent* rig = animation != nullptr ? animation->skeletonAnimation.Get() : nullptr;
    if (rig == nullptr || rig->Animation() == nullptr || _subscribed != nullptr)
        return;
    // Remembers the rig itself, because the handler number means something only to the event that
    // gave it.
    _subscribed = rig;
    _eventHandler = rig->State().EventRaised.Add(
        [this](Platform::TrackEntry&, const Platform::SkeletonEvent& aEvent) { OnAnimationEvent(aEvent.Name()); });
}

void CreatureBodyState::UnsubscribeEvents() {
    if (_subscribed == nullptr)
        return;
    CreatureAnimation* animation = _animation.Get();
    // The stored pointer is used only if it is still the rig that the animation holds. A rig that
    // was replaced or is gone is merely forgotten, along with its handler number.
    if (animation != nullptr && animation->skeletonAnimation.Get() == _subscribed && _subscribed->Animation() != nullptr)
        _subscribed->State().EventRaised.Remove(_eventHandler);
    _subscribed = nullptr;
}

// --- Idle -------------------------------------------------------------------------------------

void CreatureStateIdle::Enter() {
    if (CreatureAnimation* animation = _animation.Get())
        animation->PlayAnimation(kTrack, animation->idle, true, false, false);
}

// --- Walk -------------------------------------------------------------------------------------

void CreatureStateWalk::Enter() { _prevAnim = AnimationId::IdleMain; }

// The facing is compared with a tolerance. A body at rest, or a facing that is neither 1 nor -1,
// gives `WalkForward`: facing -1 with velocity 2 walks backward, with velocity 0 forward.
AnimationId CreatureStateWalk::Choose(float aDirection, float aVelocityX) {
    const bool right = Kelmont::KelMath::Equal(aDirection, 1.0f, kFacingEpsilon);
    const bool left = Kelmont::KelMath::Equal(aDirection, -1.0f, kFacingEpsilon);
    return (right && aVelocityX < 0.0f) || (left && aVelocityX > 0.0f) ? AnimationId::WalkBackward : AnimationId::WalkForward;
}

void CreatureStateWalk::Execute() {
    CreatureAnimation* animation = _animation.Get();
    if (animation == nullptr)
        return;
    _curAnim = Choose(animation->Direction(), animation->Velocity().x);
    // `Enter` sets `_prevAnim` to `IdleMain`, which `Choose` never returns, so the first frame
    // always gets past this test. Later frames stop here, which keeps the loop from restarting
    // every frame.
    if (_curAnim == _prevAnim)
        return;
    animation->PlayAnimation(kTrack, _curAnim == AnimationId::WalkBackward ? animation->walkBackward : animation->walkForward, true, false,
                             false);
    _prevAnim = _curAnim;
}

// --- Fall -------------------------------------------------------------------------------------

void CreatureStateFall::Describe(Platform::TypeBuilder<CreatureStateFall>& aType) {
    aType.Base<CreatureBodyState>();
    aType.Field("groundMask", &CreatureStateFall::groundMask).Serialized();
    aType.Field("rayDirection", &CreatureStateFall::rayDirection).Serialized();
    aType.Field("distance", &CreatureStateFall::distance).Serialized();
    aType.Field("effectOffset", &CreatureStateFall::effectOffset).Serialized();
}

void CreatureStateFall::Create(Platform::SceneObject& aOwner) {
    // The base call fills `_animation`, which `Enter` and `Exit` read.
    CreatureBodyState::Create(aOwner);
    _transform = &aOwner.GetTransform();
    _effectSpawner = aOwner.GetComponent<Kelmont::KelEffectSpawner>();
    _sound = aOwner.GetComponent<SoundPreset>();
}

void CreatureStateFall::Enter() {
    if (CreatureAnimation* animation = _animation.Get())
        animation->PlayAnimation(kTrack, animation->fall, true, false, false);
}

void CreatureStateFall::Exit() {
    if (CreatureAnimation* animation = _animation.Get())
        animation->PlayAnimation(kTrack, animation->landing, false, true, false);
    // Comes before the ray test, which may return early: the landing is locked by now and needs
    // its "end_anim" to unlock the track even when no ground is found.
    SubscribeEvents();
    Platform::Transform* transform = _transform.Get();
    if (transform == nullptr)
        return;
    const Vec3 position = transform->Position();
    // The result is stored whether or not it hit, so `LastHit` tells of the latest landing and not
    // of the latest ground found.
    _raycastHit = Platform::Physics2D::Raycast(Vec2(position.x, position.y), rayDirection, distance, groundMask);
    if (!_raycastHit)
        return; // nothing below within reach: a silent landing
    // The effect's place is relative to the creature. At (2, 5) with ground at (2, 4.2) and an
    // offset of (0, 0.1), it plays at (0, -0.7).
    if (Kelmont::KelEffectSpawner* effects = _effectSpawner.Get())
        effects->Play("fx_landing",
                      Vec2(_raycastHit.Point.x - position.x + effectOffset.x, _raycastHit.Point.y - position.y + effectOffset.y));
    if (SoundPreset* sound = _sound.Get())
        sound->MakeSound(SoundId::Landing);
}

void CreatureStateFall::OnAnimationEvent(const std::string& aName) {
    // Other events of the rig also arrive here and leave the lock and the subscription as they
    // are.
    if (aName != "end_anim")
        return;
    if (CreatureAnimation* animation = _animation.Get())
        animation->UnlockAnim(kTrack);
    // One event ends one landing; letting go here allows the next `Exit` to subscribe again.
    UnsubscribeEvents();
}

// --- Zombie attack ----------------------------------------------------------------------------

void ZombieStateAttack::Create(Platform::SceneObject& aOwner) {
    CreatureBodyState::Create(aOwner);
    _sounds = aOwner.GetComponent<SoundPreset>();
}

void ZombieStateAttack::Enter() {
    if (CreatureAnimation* animation = _animation.Get())
        animation->PlayAnimation(kTrack, animation->basicAttack, true, false, false);
}

void ZombieStateAttack::Execute() {
    CreatureAnimation* animation = _animation.Get();
    if (animation == nullptr || !animation->IsBeginAttack)
        return;
    // Cleared once seen, so one raised flag gives one sound however many frames the attack lasts.
    animation->IsBeginAttack = false;
    if (SoundPreset* sounds = _sounds.Get())
        sounds->MakeSound(SoundId::AttackPrimary);
}

// --- Turret attack ----------------------------------------------------------------------------

void TurretStateAttack::Create(Platform::SceneObject& aOwner) {
    CreatureBodyState::Create(aOwner);
    _sounds = aOwner.GetComponent<SoundPreset>();
    _effects = aOwner.GetComponent<EffectPreset>();
}

void TurretStateAttack::Execute() {
    CreatureAnimation* animation = _animation.Get();
    if (animation == nullptr)
        return;
    // The two flags are tested separately, so a frame that finds both set fires first and then
    // throws the case.
    if (animation->IsBeginAttack) {
        animation->IsBeginAttack = false;
        Shoot();
    }
    if (animation->IsEffectCollet) {
        animation->IsEffectCollet = false;
        EjectCase();
    }
}

std::vector<TurretStateAttack::Shot> TurretStateAttack::DrawShots(const StaticWeapon& aWeapon, float aBaseAngle) {
    std::vector<Shot> shots;
    for (int i = 0; i < aWeapon.bulletsPerShot; ++i) {
        // The spread is in degrees to either side: with `spreadRandomness` 6 a draw of 3 turns the
        // bullet by 3 * pi / 180, about 0.052 radians.
        const float spread = Kelmont::KelRandom::Range(-aWeapon.spreadRandomness, aWeapon.spreadRandomness);
        const StaticWeapon::BulletItem entry = aWeapon.GetBullet();
        Shot shot;
        shot.angle = aBaseAngle + spread * kPi / 180.0f;
        shot.speed = aWeapon.speed + Kelmont::KelRandom::Randomness(aWeapon.speedRandomness);
        shot.damage = entry.damage;
        shot.impulse = aWeapon.impulse + Kelmont::KelRandom::Randomness(aWeapon.impulseRandomness);
        // Tested only after all the draws, so an entry without a template uses up as many random
        // numbers as a real bullet and the later bullets' values don't shift. The result may hold
        // fewer than `bulletsPerShot` shots.
        if (entry.bullet == nullptr)
            continue;
        // The name of the template's root object is the key by which `Shoot` asks the pool for a
        // bullet.
        shot.bullet = entry.bullet->Root().GetName();
        shots.push_back(std::move(shot));
    }
    return shots;
}

// Called only from `Execute`, which has already checked `_animation`. The muzzle is read once, so
// all the bullets, the sound and the flash belong to the same pose.
void TurretStateAttack::Shoot() {
    CreatureAnimation* animation = _animation.Get();
    const Vec2 muzzle = animation->HotPointPosition();
    const float angle = animation->HotPointAngle();
    // A missing weapon leaves out only the bullets; the sound and the flash still follow.
    if (const StaticWeapon* weapon = animation->weapon.get()) {
        for (const Shot& shot : DrawShots(*weapon, angle)) {
            // An empty pool skips that bullet.
            if (Bullet* bullet = Kelmont::KelPool::Get<Bullet>(shot.bullet, Vec3(muzzle.x, muzzle.y, 0.0f)))
                bullet->Execute(muzzle, shot.angle, shot.speed, shot.damage, shot.impulse);
        }
    }
    // Made once per shot and not per bullet: a weapon with eight bullets still gives one sound and
    // one flash.
    if (SoundPreset* sounds = _sounds.Get())
        sounds->MakeSound(SoundId::AttackPrimary);
    // The flash follows the muzzle angle without any bullet's spread, in degrees: 1.5708 radians
    // becomes about 90.
    if (EffectPreset* effects = _effects.Get())
        effects->MakeEffect(EffectId::AttackPrimary, Vec3(muzzle.x, muzzle.y, 0.0f), angle * kRadToDeg);
}

void TurretStateAttack::EjectCase() {
    EffectPreset* effects = _effects.Get();
    if (effects == nullptr)
        return;
    CreatureAnimation* animation = _animation.Get();
    const Vec2 collet = animation->ColletPosition();
    // Degrees added to the muzzle angle, chosen by facing. A muzzle at 0 facing right throws the
    // case at 25; one at 180 degrees facing left gives 180 - 205 = -25.
    const float turn = animation->IsLeftDir() ? -205.0f : 25.0f;
    effects->MakeEffect(EffectId::BulletCase, Vec3(collet.x, collet.y, 0.0f), animation->HotPointAngle() * kRadToDeg + turn);
}

} // namespace Vexmire

// The zombie and turret forms of idle, walk and fall add no behaviour, yet each is registered as a
// type of its own.
PLATFORM_REGISTER_TYPE(Vexmire::CreatureBodyState)
PLATFORM_REGISTER_TYPE(Vexmire::CreatureStateIdle)
PLATFORM_REGISTER_TYPE(Vexmire::CreatureStateWalk)
PLATFORM_REGISTER_TYPE(Vexmire::CreatureStateFall)
PLATFORM_REGISTER_TYPE(Vexmire::ZombieStateIdle)
PLATFORM_REGISTER_TYPE(Vexmire::TurretStateIdle)
PLATFORM_REGISTER_TYPE(Vexmire::ZombieStateWalk)
PLATFORM_REGISTER_TYPE(Vexmire::TurretStateWalk)
PLATFORM_REGISTER_TYPE(Vexmire::ZombieStateFall)
PLATFORM_REGISTER_TYPE(Vexmire::TurretStateFall)
PLATFORM_REGISTER_TYPE(Vexmire::ZombieStateAttack)
PLATFORM_REGISTER_TYPE(Vexmire::TurretStateAttack)
