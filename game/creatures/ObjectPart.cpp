/*
 * Answers for a collider part on behalf of the object that owns it. OnWake looks up the owner's
 * components once; the getters return those afterwards and search the owner directly while the
 * part has not woken. OwnerOf and HealthOf accept plain objects too, so a caller need not know
 * whether it found a part.
 */
#include "game/creatures/ObjectPart.h"

#include <algorithm>

#include "game/player/combat/Health.h"
#include "game/player/combat/MeleeAttackReceiver.h"

PLATFORM_REGISTER_TYPE(Vexmire::ObjectPart)

namespace Vexmire {

void ObjectPart::Describe(Platform::TypeBuilder<ObjectPart>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("parent", &ObjectPart::parent).Serialized();
    aType.Field("neighbors", &ObjectPart::neighbors).Serialized();
}

void ObjectPart::OnWake() {
    Platform::SceneObject* owner = parent.Get();
    _health = owner != nullptr ? owner->GetComponent<Vexmire::Health>() : nullptr;
    _meleeAttackReceiver = owner != nullptr ? owner->GetComponent<Vexmire::MeleeAttackReceiver>() : nullptr;
    _hasHealth = _health.Get() != nullptr;
    _hasMeleeReceiver = _meleeAttackReceiver.Get() != nullptr;
    // From here on the getters use the stored references, so a later change of parent no longer
    // reaches them, though OwnerOf still follows it.
    _isAwake = true;
}

Health* ObjectPart::Health() const {
    if (_isAwake)
        return _health.Get();
    Platform::SceneObject* owner = parent.Get();
    return owner != nullptr ? owner->GetComponent<Vexmire::Health>() : nullptr;
}

MeleeAttackReceiver* ObjectPart::MeleeAttackReceiver() const {
    if (_isAwake)
        return _meleeAttackReceiver.Get();
    Platform::SceneObject* owner = parent.Get();
    return owner != nullptr ? owner->GetComponent<Vexmire::MeleeAttackReceiver>() : nullptr;
}

// Looks at the direct neighbours only, not at this part's own flag; destroyed neighbours are
// skipped.
bool ObjectPart::IsCollectedNeighbor() const {
    return std::any_of(neighbors.begin(), neighbors.end(), [](const Platform::Ref<ObjectPart>& aPart) {
        const ObjectPart* part = aPart.Get();
        return part != nullptr && part->IsCollected();
    });
}

// Goes up one step only: if the owner is itself a part, its own parent is not followed.
Platform::SceneObject* ObjectPart::OwnerOf(Platform::SceneObject* aObject) {
    if (aObject == nullptr)
        return nullptr;
    if (const auto* part = aObject->GetComponent<ObjectPart>(); part != nullptr && part->parent.Get() != nullptr)
        return part->parent.Get();
    return aObject;
}

Health* ObjectPart::HealthOf(Platform::SceneObject* aObject) {
    if (aObject == nullptr)
        return nullptr;
    if (Vexmire::Health* own = aObject->GetComponent<Vexmire::Health>())
        return own;
    if (const auto* part = aObject->GetComponent<ObjectPart>())
        return part->Health();
    return nullptr;
}

} // namespace Vexmire
