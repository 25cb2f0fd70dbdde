#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

class Health;
class MeleeAttackReceiver;

/// A collider part of a larger object (a limb, a body, a bag): bullets, blows and blasts that find
/// the part act on its owner's `Health` and melee receiver, and a bag made of several parts is
/// collected once through `IsCollected` and its `neighbors`.
class ObjectPart : public Platform::SceneComponent {
public:
    Platform::Ref<Platform::SceneObject> parent;      // the owning object
    std::vector<Platform::Ref<ObjectPart>> neighbors; // the other parts of the same owner

    /// The owner's health, or null (no owner, or one without a health). Looked up when the part
    /// wakes; before that, at each call.
    [[nodiscard]] Vexmire::Health* Health() const;
    [[nodiscard]] bool HasHealth() const { return _isAwake ? _hasHealth : Health() != nullptr; }
    ObjectPart& SetHasHealth(bool aValue) {
        _hasHealth = aValue;
        return *this;
    }
    /// The owner's melee receiver, or null.
    [[nodiscard]] Vexmire::MeleeAttackReceiver* MeleeAttackReceiver() const;
    [[nodiscard]] bool HasMeleeReceiver() const { return _isAwake ? _hasMeleeReceiver : MeleeAttackReceiver() != nullptr; }
    ObjectPart& SetHasMeleeReceiver(bool aValue) {
        _hasMeleeReceiver = aValue;
        return *this;
    }

    /// Set when the bag this part belongs to has been collected.
    [[nodiscard]] bool IsCollected() const { return _isCollected; }
    ObjectPart& SetCollected(bool aValue) {
        _isCollected = aValue;
        return *this;
    }
    /// Whether any neighbour is collected; false without neighbours.
    [[nodiscard]] bool IsCollectedNeighbor() const;

    /// The object that hits on aObject count for: the part's owner when aObject is a part with
    /// one, else aObject itself.
    [[nodiscard]] static Platform::SceneObject* OwnerOf(Platform::SceneObject* aObject);
    /// aObject's own health, else its part's owner's, else null.
    [[nodiscard]] static Vexmire::Health* HealthOf(Platform::SceneObject* aObject);

    void OnWake() override;

    static void Describe(Platform::TypeBuilder<ObjectPart>& aType);

private:
    Platform::Ref<Vexmire::Health> _health;
    Platform::Ref<Vexmire::MeleeAttackReceiver> _meleeAttackReceiver;
    bool _isAwake = false;
    bool _hasHealth = false;
    bool _hasMeleeReceiver = false;
    bool _isCollected = false;
};

} // namespace Vexmire
