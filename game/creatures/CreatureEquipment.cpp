/*
 * Runs the life of worn pieces from a subscription to their own health. Helmet, sword and shield
 * subscribe on waking; the first change to 0 or below ends the subscription, calls `OnBroken`,
 * then either keeps the piece for a dead owner or kills it. Shields add a partner that goes down
 * with them and a collider that follows the owner's facing. The bomb watches no health and relies
 * on the base alive flag.
 */
#include "game/creatures/CreatureEquipment.h"

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/log/K.h"
#include "game/creatures/CreatureAnimation.h"
#include "game/player/combat/Health.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/Body2DComponent.h"
#include "platform/physics/ShapeComponents2D.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

// The flag is cleared before the event, so listeners that read the base `IsAlive` already get
// false. Helmet, sword and shield override `IsAlive` and answer from their health instead.
void CreatureEquipment::Kill() {
    SetIsAlive(false);
    EventKilled.Invoke();
}

void CreatureEquipment::DisableBody(bool aValue) {
    auto* component = GetComponent<Platform::Body2DComponent>();
    if (component == nullptr) {
        return;
    }
    component->bodyType = aValue ? Platform::BodyType2D::Kinematic : Platform::BodyType2D::Dynamic;
    component->simulated = !aValue;
    // The component's fields are set in either case; a body that already exists is switched as
    // well.
    if (Platform::Body2D* body = component->TryBody()) {
        body->SetType(component->bodyType);
        body->SetSimulated(!aValue);
    }
}

bool CreatureEquipment::WatchOwnHealth() {
    // Dropping an earlier subscription first keeps a repeated call from leaving two handlers.
    StopWatching();
    Health* health = GetComponent<Health>();
    // Stored even when null, which makes `OwnHealthAlive` false for a piece without `Health`.
    _health = health;
    if (health == nullptr) {
        Kelmont::K::Warning("`" + GetSceneObject().GetName() + "` has no Health of its own; it never breaks", "CreatureEquipment");
        return false;
    }
    _watched = health;
    _healthHandler = health->EventHealthChanged.Add([this](Health&, float, float aValue) {
        if (aValue > 0.0f) {
            return;
        }
        // Unsubscribing first means a further drop in health cannot break the piece twice.
        StopWatching();
        OnBroken();
        Health* owner = ownerHealth.Get();
        if (owner != nullptr && owner->Value() <= 0.0f) {
            // The owner died by this blow or earlier: the piece stays on the body for the ragdoll.
            RemoveFromEngine();
            // With the owner at 0, a helmet that fell from 5 to 0 ends at 0.1 and still reports
            // alive; with the owner at 12 it stays at 0 and `Kill` runs.
            if (Health* own = _health.Get()) {
                own->SetValue(0.1f);
            }
            return;
        }
        Kill();
    });
    return true;
}

void CreatureEquipment::StopWatching() {
    // The remembered pointer is only compared until the reference confirms that it still names the
    // watched health.
    if (_watched != nullptr && _health.Get() == _watched) {
        _watched->EventHealthChanged.Remove(_healthHandler);
    }
    _watched = nullptr;
}

void CreatureEquipment::OnBroken() {}

void CreatureEquipment::RemoveFromEngine() {
    if (auto* entity = GetComponent<Kelmont::KelEntity>()) {
        Kelmont::KelEngine::RemoveEntity(*entity);
    }
}

bool CreatureEquipment::OwnHealthAlive() const {
    const Health* health = _health.Get();
    return health != nullptr && health->Value() > 0.0f;
}

void CreatureEquipment::OnDestroyed() { StopWatching(); }

void CreatureEquipment::Describe(Platform::TypeBuilder<CreatureEquipment>& aType) { aType.Base<Platform::SceneComponent>(); }

void CreatureHelmet::OnWake() { WatchOwnHealth(); }

void CreatureHelmet::Describe(Platform::TypeBuilder<CreatureHelmet>& aType) {
    aType.Base<CreatureEquipment>();
    aType.Field("ownerHealth", &CreatureHelmet::ownerHealth).Serialized();
}

void CreatureSword::OnWake() { WatchOwnHealth(); }

void CreatureSword::Describe(Platform::TypeBuilder<CreatureSword>& aType) {
    aType.Base<CreatureEquipment>();
    aType.Field("ownerHealth", &CreatureSword::ownerHealth).Serialized();
}

void CreatureShield::OnWake() {
    WatchOwnHealth();
    _collider = GetComponent<Platform::PolygonCollider2DComponent>();
    _isActive = true;
}

// Runs before the owner's health is checked, so the partner goes down whether this shield is kept
// or killed. `Deactivate` does not call `OnBroken`, so the pair cannot call each other in a loop.
void CreatureShield::OnBroken() {
    if (CreatureShield* other = otherShield.Get()) {
        other->Deactivate();
    }
}

void CreatureShield::Deactivate() {
    GetSceneObject().SetActive(false);
    StopWatching();
    RemoveFromEngine();
    _isActive = false;
}

void CreatureShield::OnFrame() {
    const CreatureAnimation* owner = creature.Get();
    if (owner == nullptr || owner->IsRightDir() == _isRightDir) {
        return;
    }
    // When the owner of a right shield turns from right to left, this is false and the collider
    // becomes a trigger; turning back makes it solid again.
    const bool facesShieldSide = isRightShield ? owner->IsRightDir() : owner->IsLeftDir();
    if (_collider != nullptr) {
        _collider->SetTrigger(!facesShieldSide);
    }
    _isRightDir = owner->IsRightDir();
}

void CreatureShield::Describe(Platform::TypeBuilder<CreatureShield>& aType) {
    aType.Base<CreatureEquipment>();
    aType.Field("ownerHealth", &CreatureShield::ownerHealth).Serialized();
    aType.Field("otherShield", &CreatureShield::otherShield).Serialized();
    aType.Field("creature", &CreatureShield::creature).Serialized();
    aType.Field("isRightShield", &CreatureShield::isRightShield).Serialized();
}

void CreatureBomb::Describe(Platform::TypeBuilder<CreatureBomb>& aType) { aType.Base<CreatureEquipment>(); }

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::CreatureEquipment)
PLATFORM_REGISTER_TYPE(Vexmire::CreatureHelmet)
PLATFORM_REGISTER_TYPE(Vexmire::CreatureSword)
PLATFORM_REGISTER_TYPE(Vexmire::CreatureShield)
PLATFORM_REGISTER_TYPE(Vexmire::CreatureBomb)
