/*
 * Carries a melee swing from an animation event to a stored hit. Starting subscribes to the rig,
 * the event opens a timed window, and the fixed steps inside it test points around the body until
 * one yields a receiver or the time runs out. A hit is only written into the receiver; damage and
 * push are applied elsewhere. Waking comes first, since it caches the components and the authored
 * values that a weapon replaces and a reset restores.
 */
#include "game/player/combat/MeleeAttackBroadcaster.h"

#include <algorithm>

#include "framework/log/K.h"
#include "framework/pools/KelPool.h"
#include "game/core/sound/InstantSound.h"
#include "game/core/sound/SoundPreset.h"
#include "game/creatures/ObjectPart.h"
#include "game/player/body/IDirectionProvider.h"
#include "game/player/combat/Health.h"
#include "game/player/combat/MeleeAttackReceiver.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collider2DComponent.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/skeleton/SkeletonAnimationComponent.h"

PLATFORM_REGISTER_TYPE(Vexmire::MeleeAttackBroadcaster)

namespace Vexmire {

void MeleeAttackBroadcaster::Describe(Platform::TypeBuilder<MeleeAttackBroadcaster>& aType) {
    aType.Base<Platform::SceneComponent>().Name("MeleeAttackBroadcaster");
    aType.Field("hitMeleeEffect", &MeleeAttackBroadcaster::hitMeleeEffect).Serialized();
    aType.Field("hitMeleeSound", &MeleeAttackBroadcaster::hitMeleeSound).Serialized();
    aType.Field("attackSound", &MeleeAttackBroadcaster::attackSound).Serialized();
    aType.Field("raycastMask", &MeleeAttackBroadcaster::raycastMask).Serialized();
    aType.Field("skeletonAnimation", &MeleeAttackBroadcaster::skeletonAnimation).Serialized();
    aType.Field("allowMultipleDamage", &MeleeAttackBroadcaster::allowMultipleDamage).Serialized();
    aType.Field("blowForce", &MeleeAttackBroadcaster::blowForce).Serialized();
    aType.Field("applyForceToCenter", &MeleeAttackBroadcaster::applyForceToCenter).Serialized();
    aType.Field("hitPoints", &MeleeAttackBroadcaster::hitPoints).Serialized();
}

void MeleeAttackBroadcaster::OnWake() {
    Platform::SceneObject& object = GetSceneObject();
    _health = object.GetComponent<Health>();
    _sounds = object.GetComponent<SoundPreset>();
    // The first component that implements the interface gives the facing; with none, Facing()
    // returns 1 and nothing is mirrored.
    for (const auto& component : object.Components()) {
        if (auto* provider = dynamic_cast<IDirectionProvider*>(component.get())) {
            _direction = provider;
            break;
        }
    }
    _colliders = object.GetComponents<Platform::Collider2DComponent>();
    // ResetMelee() returns to these copies, so a weapon applied before this point would be kept as
    // the authored value.
    _initialAllowMultipleDamage = allowMultipleDamage;
    _initialBlowForce = blowForce;
}

// The rig has made its skeleton by the time the objects start.
void MeleeAttackBroadcaster::OnStart() {
    // Dropping an earlier subscription first keeps a repeated start from handling each event
    // twice.
    Unsubscribe();
    Platform::SkeletonAnimationComponent* rig = skeletonAnimation.Get();
    if (rig == nullptr || rig->Animation() == nullptr)
        return; // a broadcaster without a rig swings only when told (OnAnimationEvent)
    _subscribed = rig;
    // The handler captures `this`, so it must not outlive the component; OnDestroyed()
    // unsubscribes for that reason.
    _eventHandler = rig->State().EventRaised.Add(
        [this](Platform::TrackEntry&, const Platform::SkeletonEvent& aEvent) { OnAnimationEvent(aEvent.Name()); });
}

void MeleeAttackBroadcaster::OnDestroyed() { Unsubscribe(); }

void MeleeAttackBroadcaster::Unsubscribe() {
    // The rig may be gone or without its animation by now. The fields below are reset either way,
    // so a second call finds nothing to remove.
    if (auto* rig = _subscribed.Get(); rig != nullptr && rig->Animation() != nullptr && _eventHandler >= 0)
        rig->State().EventRaised.Remove(_eventHandler);
    _subscribed.Reset();
    _eventHandler = -1;
}

void MeleeAttackBroadcaster::ApplyMeleeFrom(const ThingPreset::MeleeWeapon& aWeapon) {
    allowMultipleDamage = aWeapon.allowMultipleDamage;
    blowForce = {aWeapon.blowForce.x, aWeapon.blowForce.y};
}

void MeleeAttackBroadcaster::ResetMelee() {
    allowMultipleDamage = _initialAllowMultipleDamage;
    blowForce = _initialBlowForce;
}

void MeleeAttackBroadcaster::SetSound(const std::string& aName) {
    _isCustomSound = !aName.empty();
    _soundName = aName;
}

void MeleeAttackBroadcaster::OnAnimationEvent(const std::string& aName) {
    if (aName != "begin_attack")
        return;
    // An event in the middle of a swing restarts it: the hit flag clears and the full window runs
    // again.
    _hasHit = false;
    _isAttack = true;
    _duration = kCheckDuration;
    const Platform::Vec3 position = GetTransform().Position();
    if (!_isCustomSound) {
        if (attackSound != SoundId::None && _sounds != nullptr)
            _sounds->MakeSound(attackSound, position);
        return;
    }
    // Cleared before the pool lookup, so a custom name serves one swing even when it has no pool.
    _isCustomSound = false;
    // A name without a pool is reported and plays nothing (the pools would only warn about a hash).
    if (Kelmont::KelPool::GetContainer(_soundName) == nullptr) {
        Kelmont::K::Warning("[MeleeAttackBroadcaster] No sound pool `" + _soundName + "` for the attack of `" + GetSceneObject().GetName() +
                                "`; it plays nothing.",
                            {}, this);
        return;
    }
    if (auto* sound = Kelmont::KelPool::Get<InstantSound>(_soundName))
        sound->Play(position);
}

void MeleeAttackBroadcaster::OnFixedStep() {
    if (_isAttack)
        AttackStep(Platform::Time::FixedDeltaTime());
}

void MeleeAttackBroadcaster::AttackStep(float aStep) {
    // Testing before the countdown gives a swing at least one test, even when a step is longer
    // than the window. With steps of 0.02 s, the 0.2 s window gives about ten tests if nothing is
    // hit.
    HitTest();
    _duration -= aStep;
    // A hit closes the window after this step, so with `allowMultipleDamage` the receivers must
    // all be found in the same step.
    if (_duration <= 0.0f || _hasHit)
        _isAttack = false;
}

float MeleeAttackBroadcaster::Facing() const { return _direction != nullptr ? _direction->Direction() : 1.0f; }

void MeleeAttackBroadcaster::HitTest() {
    // Cleared per step: the list only stops two hit points of one step from striking the same
    // receiver.
    _blowedList.clear();
    const Platform::Vec3 body = GetTransform().Position();
    const float facing = Facing();
    for (const Platform::Vec2& offset : hitPoints) {
        // Only x is mirrored: with the body at (10, 2), facing -1 and offset (1.5, 0.5), the point
        // is (8.5, 2.5).
        const Platform::Vec2 point(body.x + offset.x * facing, body.y + offset.y);
        if (Platform::Collider2D* collider = Platform::Physics2D::OverlapPoint(point, raycastMask)) {
            if (MeleeAttackReceiver* receiver = CheckReceiver(*collider, point)) {
                _hasHit = true;
                // A receiver holds one hit, so these writes replace one still waiting.
                receiver->Health = _health;
                // An attacker without a `Health` still lands the blow and its push, with 0 damage.
                receiver->Damage = _health != nullptr ? _health->damage : 0.0f;
                receiver->ImpactPoint = applyForceToCenter ? receiver->Position() : point;
                receiver->Impulse = {blowForce.x * facing, blowForce.y};
                receiver->MeleeEffect = hitMeleeEffect;
                receiver->MeleeSound = hitMeleeSound;
                receiver->HasHit = true;
            }
        }
        if (_hasHit && !allowMultipleDamage)
            break;
    }
}

MeleeAttackReceiver* MeleeAttackBroadcaster::CheckReceiver(Platform::Collider2D& aCollider, Platform::Vec2 aPoint) {
    if (aCollider.IsTrigger())
        return nullptr;
    // The attacker's own colliders can lie under a hit point; skipping them keeps it from striking
    // itself.
    for (Platform::Collider2DComponent* own : _colliders) {
        if (own->TryCollider() == &aCollider)
            return nullptr;
    }
    Platform::SceneObject* object = Platform::Physics2D::ObjectOf(&aCollider);
    if (object == nullptr)
        return nullptr;
    Health* health = nullptr;
    MeleeAttackReceiver* receiver = nullptr;
    // A body part names the health and receiver it stands for, so two parts that share a receiver
    // count once per step.
    if (const auto* part = object->GetComponent<ObjectPart>()) {
        health = part->Health();
        receiver = part->MeleeAttackReceiver();
    } else {
        health = object->GetComponent<Health>();
        receiver = object->GetComponent<MeleeAttackReceiver>();
    }
    if (health == nullptr || receiver == nullptr || health->isImmortal)
        return nullptr;
    // An attacker without a `Health` has no group to compare, so this test lets the target
    // through.
    if (_health != nullptr && _health->IsFriend(health->creatureGroup))
        return nullptr;
    if (std::find(_blowedList.begin(), _blowedList.end(), receiver) != _blowedList.end())
        return nullptr;
    ImpactPoint = aPoint;
    _blowedList.push_back(receiver);
    return receiver;
}

} // namespace Vexmire
