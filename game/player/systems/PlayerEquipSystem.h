#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "framework/core/ISystem.h"
#include "game/player/items/EquipSlotKind.h"
#include "game/player/items/Equipment.h"

namespace Kelmont {
template <class T>
class KelNodeList;
}

namespace Vexmire {

class CursorController;
class IngameController;
class PlayerNode;
class ThingPreset;
class TouchInputController;

/// Dresses the hero's body for what is equipped (Player scenario, priority 0, only in Gameplay) and
/// keeps the HUD, the touch controls, the cursor and the laser sight in step: it follows the hero's
/// equipment events (something equipped, unequipped, the current slot changed). Weapon switching
/// itself is the HUD's; this system reacts to the slot change.
class PlayerEquipSystem : public Kelmont::ISystem {
public:
    static constexpr int kPriority = 0; // in the Player scenario

    void AddedToEngine() override;
    void RemovedFromEngine() override;

    /// The slot the body was last dressed for.
    [[nodiscard]] EquipSlotKind CurrentSlot() const { return _currentSlot; }

private:
    struct Binding {
        PlayerNode* node = nullptr;
        uint64_t equip = 0;
        uint64_t unequip = 0;
        uint64_t changeSlot = 0;
    };

    void Adopt(PlayerNode& aNode);
    void Drop(PlayerNode& aNode);
    void EquipHandler(Equipment& aEquipment, const Equipment::ItemPtr& aItem, EquipSlotKind aSlot);
    void UnequipHandler(Equipment& aEquipment, const Equipment::ItemPtr& aItem, EquipSlotKind aSlot);
    void ChangeSlotHandler(Equipment& aEquipment, const Equipment::ItemPtr& aItem, EquipSlotKind aSlot);
    void Dress(PlayerNode& aNode, const ThingPreset& aThing);
    void ApplyMelee(PlayerNode& aNode);
    void RefreshLaserAndReload(PlayerNode& aNode);
    PlayerNode* NodeOf(const Equipment& aEquipment) const;

    std::shared_ptr<Kelmont::KelNodeList<PlayerNode>> _playerNodes;
    std::map<const Equipment*, Binding> _equipment;
    EquipSlotKind _currentSlot = EquipSlotKind::Weapon1;
    IngameController* _ingameController = nullptr;
    TouchInputController* _touchController = nullptr;
    CursorController* _cursorController = nullptr;
    uint64_t _addedHandler = 0;
    uint64_t _removedHandler = 0;
};

} // namespace Vexmire
