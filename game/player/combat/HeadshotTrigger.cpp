/*
 * Marks a bullet as a headshot when it enters the head zone, after wearing down any Health found
 * on the same object. The owner's health is not changed here; the mark travels on the bullet.
 */
#include "game/player/combat/HeadshotTrigger.h"

#include "game/creatures/CreatureSkin.h"
#include "game/player/combat/Bullet.h"
#include "game/player/combat/Health.h"
#include "platform/physics/Physics2D.h"

PLATFORM_REGISTER_TYPE(Vexmire::HeadshotTrigger)

namespace Vexmire {

void HeadshotTrigger::Describe(Platform::TypeBuilder<HeadshotTrigger>& aType) {
    aType.Base<Platform::SceneComponent>().Name("HeadshotTrigger");
    aType.Field("owner", &HeadshotTrigger::owner).Serialized();
    aType.Field("creatureSkin", &HeadshotTrigger::creatureSkin).Serialized();
}

void HeadshotTrigger::OnWake() {
    _selfHealth = GetComponent<Health>();
    _isHasHealth = _selfHealth != nullptr;
    _isActivated = false;
}

void HeadshotTrigger::OnTriggerEnter2D(Platform::Collider2D& aOther) {
    // This return comes before any damage, so a helmet also keeps the head's own health from being
    // drained.
    if (_isActivated || CreatureSkin::HasHelmet(creatureSkin.Get()))
        return;
    Platform::SceneObject* other = Platform::Physics2D::ObjectOf(&aOther);
    Bullet* bullet = other != nullptr ? other->GetComponent<Bullet>() : nullptr;
    if (bullet == nullptr)
        return;
    // A head with 3 health hit by bullets of 2 drops to 1 and stays unmarked, then to -1, and that
    // second bullet is the headshot.
    if (_isHasHealth) {
        _selfHealth->SetValue(_selfHealth->Value() - bullet->Damage);
        if (_selfHealth->Value() > 0.0f)
            return;
    }
    _isActivated = true;
    bullet->Headshot = true;
}

} // namespace Vexmire
