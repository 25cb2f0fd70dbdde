#pragma once
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

class Health;
class MeleeAttackReceiver;

/// A collider part of a larger object (a breakable object or a bag): bullets, blows and blasts
/// that find the part act on its owner. Collecting bags by their parts is still to come.
class ObjectPart : public Platform::SceneComponent {
public:
    Platform::Ref<Platform::SceneObject> parent; // the owning object

    /// The owner's health, or null (no owner, or one without a health).
    [[nodiscard]] Vexmire::Health* Health() const;
    [[nodiscard]] bool HasHealth() const { return Health() != nullptr; }
    /// The owner's melee receiver, or null.
    [[nodiscard]] Vexmire::MeleeAttackReceiver* MeleeAttackReceiver() const;

    /// The object that hits on aObject count for: the part's owner when aObject is a part with
    /// one, else aObject itself.
    [[nodiscard]] static Platform::SceneObject* OwnerOf(Platform::SceneObject* aObject);

    static void Describe(Platform::TypeBuilder<ObjectPart>& aType);
};

} // namespace Vexmire
