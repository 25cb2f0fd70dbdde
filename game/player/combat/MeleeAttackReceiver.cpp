/*
 * Keeps a single pending hit in plain fields rather than a queue, so a second hit stored before
 * the first is consumed replaces it.
 */
#include "game/player/combat/MeleeAttackReceiver.h"

#include "game/player/combat/Health.h"
#include "platform/scene/Transform.h"

namespace Vexmire {

void MeleeAttackReceiver::Describe(Platform::TypeBuilder<MeleeAttackReceiver>& aType) {
    aType.Base<Platform::SceneComponent>();
    // Only the mass settings are serialized; the hit fields are run-time state.
    aType.Field("isCustomMass", &MeleeAttackReceiver::isCustomMass).Serialized();
    aType.Field("mass", &MeleeAttackReceiver::mass).Serialized();
}

Platform::Vec2 MeleeAttackReceiver::Position() const {
    const Platform::Vec3 position = GetTransform().Position();
    return {position.x, position.y};
}

void MeleeAttackReceiver::ApplyHit(Platform::Vec2 aImpactPoint, Platform::Vec2 aImpulse, Vexmire::Health* aAttacker, float aDamage,
                                   EffectId aEffect, SoundId aSound) {
    ImpactPoint = aImpactPoint;
    Impulse = aImpulse;
    Health = aAttacker;
    Damage = aDamage;
    MeleeEffect = aEffect;
    MeleeSound = aSound;
    // MeleeDamageSystem skips the receiver while this is false and clears it when it takes the
    // hit.
    HasHit = true;
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::MeleeAttackReceiver)
