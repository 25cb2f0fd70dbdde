/*
 * Turns a blow landing on the head collider into a kill of the owner. OnWake caches the owner's
 * health, effects and sounds, and OnCollisionEnter2D relies on them: it classes the other object
 * as critical, heavy or neither, applies the helmet rule, plays the feedback and then zeroes the
 * health.
 */
#include "game/player/combat/HeadTrigger.h"

#include "game/core/sound/EffectPreset.h"
#include "game/core/sound/SoundPreset.h"
#include "game/creatures/CreatureSkin.h"
#include "game/player/combat/Health.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Transform.h"

PLATFORM_REGISTER_TYPE(Vexmire::HeadTrigger)

namespace Vexmire {

void HeadTrigger::Describe(Platform::TypeBuilder<HeadTrigger>& aType) {
    aType.Base<Platform::SceneComponent>().Name("HeadTrigger");
    aType.Field("owner", &HeadTrigger::owner).Serialized();
    aType.Field("creatureSkin", &HeadTrigger::creatureSkin).Serialized();
    aType.Field("criticalMask", &HeadTrigger::criticalMask).Serialized();
}

void HeadTrigger::OnWake() {
    if (Platform::SceneObject* creature = owner.Get()) {
        _health = creature->GetComponent<Health>();
        _effects = creature->GetComponent<EffectPreset>();
        _sounds = creature->GetComponent<SoundPreset>();
    }
}

void HeadTrigger::OnCollisionEnter2D(const Platform::Collision2D& aCollision) {
    Platform::SceneObject* other = Platform::Physics2D::ObjectOf(aCollision.Collider);
    // With no owner set, or an owner without Health, there is nothing to kill and collisions are
    // ignored.
    if (other == nullptr || _health == nullptr)
        return;
    const bool critical = criticalMask.Contains(other->GetLayer());
    const Health* otherHealth = other->GetComponent<Health>();
    const bool heavy = otherHealth != nullptr && otherHealth->kind == GameObjectKind::Object;
    if (!critical && !heavy)
        return;
    if (CreatureSkin::HasHelmet(creatureSkin.Get()) && !critical)
        return;
    if (auto* otherSounds = other->GetComponent<SoundPreset>())
        otherSounds->MakeSound(SoundId::ImpactAlternate, other->GetTransform().Position());
    // The contact point only places the effect and sound; the kill below happens without one too.
    if (const Platform::ContactPoint2D* contact = aCollision.FirstContact()) {
        const Platform::Vec3 point(contact->Point.x, contact->Point.y, 0.0f);
        if (_effects != nullptr)
            _effects->MakeEffect(EffectId::ImpactMelee, point, 0.0f);
        if (_sounds != nullptr)
            _sounds->MakeSound(SoundId::ImpactMelee, point);
    }
    // The cause is set before the value because SetValue raises EventHealthChanged, whose handlers
    // may need to know how the thing died.
    _health->IsKilledFromHeadBlow = true;
    _health->SetValue(0.0f);
}

} // namespace Vexmire
