#pragma once
#include "game/core/sound/EffectId.h"
#include "game/core/sound/SoundId.h"
#include "game/player/combat/Health.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Vec2.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// Stores a melee hit until the melee damage system applies it.
class MeleeAttackReceiver : public Platform::SceneComponent {
public:
    bool isCustomMass = false; // push with `mass` instead of the body's mass
    float mass = 1.0f;
    float Damage = 0.0f;
    Platform::Vec2 ImpactPoint;
    Platform::Vec2 Impulse;                // push per unit of mass
    Platform::Ref<Vexmire::Health> Health; // the attacker's health
    bool HasHit = false;
    EffectId MeleeEffect = EffectId::None;
    SoundId MeleeSound = SoundId::None;

    /// The receiver's position (x, y).
    [[nodiscard]] Platform::Vec2 Position() const;

    /// Stores a hit and marks it waiting.
    void ApplyHit(Platform::Vec2 aImpactPoint, Platform::Vec2 aImpulse, Vexmire::Health* aAttacker, float aDamage, EffectId aEffect,
                  SoundId aSound);

    static void Describe(Platform::TypeBuilder<MeleeAttackReceiver>& aType);
};

} // namespace Vexmire
