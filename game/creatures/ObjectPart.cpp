#include "game/creatures/ObjectPart.h"

#include "game/player/combat/Health.h"
#include "game/player/combat/MeleeAttackReceiver.h"

PLATFORM_REGISTER_TYPE(Vexmire::ObjectPart)

namespace Vexmire {

void ObjectPart::Describe(Platform::TypeBuilder<ObjectPart>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("parent", &ObjectPart::parent).Serialized();
}

Health* ObjectPart::Health() const {
    Platform::SceneObject* owner = parent.Get();
    return owner != nullptr ? owner->GetComponent<Vexmire::Health>() : nullptr;
}

MeleeAttackReceiver* ObjectPart::MeleeAttackReceiver() const {
    Platform::SceneObject* owner = parent.Get();
    return owner != nullptr ? owner->GetComponent<Vexmire::MeleeAttackReceiver>() : nullptr;
}

Platform::SceneObject* ObjectPart::OwnerOf(Platform::SceneObject* aObject) {
    if (aObject == nullptr)
        return nullptr;
    if (const auto* part = aObject->GetComponent<ObjectPart>(); part != nullptr && part->parent.Get() != nullptr)
        return part->parent.Get();
    return aObject;
}

} // namespace Vexmire
