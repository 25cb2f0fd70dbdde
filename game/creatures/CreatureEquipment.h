#pragma once
#include "framework/core/KelEvent.h"
#include "game/creatures/RagdollSkinMask.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class PolygonCollider2DComponent;
}

namespace Vexmire {

class CreatureAnimation;
class Health;

/// A breakable piece a creature carries (helmet, shield, sword, bomb); its skin shows the pieces
/// that are alive. `Kill` takes the piece off and raises `EventKilled`.
///
/// A piece with its own `Health` breaks when that health drops to 0. When its owner is dead by
/// then (the same blow, or earlier) the piece leaves the engine but is put back at 0.1 health, so
/// it still counts as worn and the ragdoll keeps it; otherwise it is killed.
class CreatureEquipment : public Platform::SceneComponent {
public:
    Kelmont::KelEvent<> EventKilled;
    Platform::Ref<Health> ownerHealth; // the creature's; designer-set on the pieces with health

    [[nodiscard]] virtual bool IsAlive() const { return _isAlive; }
    virtual void SetIsAlive(bool aValue) { _isAlive = aValue; }
    [[nodiscard]] virtual RagdollSkinMask EquipmentMask() const { return _equipmentMask; }
    virtual void SetEquipmentMask(RagdollSkinMask aValue) { _equipmentMask = aValue; }
    virtual void Kill();
    /// Kinematic and not simulated with aValue, dynamic and simulated without.
    virtual void DisableBody(bool aValue);

    void OnDestroyed() override;

    static void Describe(Platform::TypeBuilder<CreatureEquipment>& aType);

protected:
    /// Listens to the piece's own health (found on its object); false when it has none.
    bool WatchOwnHealth();
    void StopWatching();
    /// The own health dropped to 0 or below.
    virtual void OnBroken();
    void RemoveFromEngine();
    [[nodiscard]] bool OwnHealthAlive() const;

    Platform::Ref<Health> _health;

private:
    bool _isAlive = true;
    RagdollSkinMask _equipmentMask = RagdollSkinMask::None;
    int _healthHandler = 0;
    Health* _watched = nullptr;
};

/// A helmet: stops headshots while alive.
class CreatureHelmet : public CreatureEquipment {
public:
    [[nodiscard]] bool IsAlive() const override { return OwnHealthAlive(); }
    [[nodiscard]] RagdollSkinMask EquipmentMask() const override { return RagdollSkinMask::Helmet; }
    void OnWake() override;
    static void Describe(Platform::TypeBuilder<CreatureHelmet>& aType);
};

/// A sword held by the creature.
class CreatureSword : public CreatureEquipment {
public:
    [[nodiscard]] bool IsAlive() const override { return OwnHealthAlive(); }
    [[nodiscard]] RagdollSkinMask EquipmentMask() const override { return RagdollSkinMask::Sword; }
    void OnWake() override;
    static void Describe(Platform::TypeBuilder<CreatureSword>& aType);
};

/// A shield on one side of the creature, solid only while that side faces forward. Breaking one
/// of a pair deactivates its partner.
class CreatureShield : public CreatureEquipment {
public:
    Platform::Ref<CreatureShield> otherShield;
    Platform::Ref<CreatureAnimation> creature;
    bool isRightShield = false;

    [[nodiscard]] bool IsAlive() const override { return OwnHealthAlive() && _isActive; }
    [[nodiscard]] RagdollSkinMask EquipmentMask() const override { return RagdollSkinMask::Shield; }
    /// Switches the shield's object off, stops listening to its health and takes it out of the engine.
    void Deactivate();

    void OnWake() override;
    void OnFrame() override;
    static void Describe(Platform::TypeBuilder<CreatureShield>& aType);

protected:
    void OnBroken() override;

private:
    bool _isActive = false;
    bool _isRightDir = false;
    Platform::PolygonCollider2DComponent* _collider = nullptr;
};

/// A bomb strapped to the creature; lighting its fuse kills it (the bomb bit leaves the skin).
class CreatureBomb : public CreatureEquipment {
public:
    [[nodiscard]] RagdollSkinMask EquipmentMask() const override { return RagdollSkinMask::Bomb; }
    static void Describe(Platform::TypeBuilder<CreatureBomb>& aType);
};

} // namespace Vexmire
