#pragma once
#include <cstdint>
#include <vector>

#include "framework/core/SystemPhases.h"
#include "game/core/states/GameMode.h"
#include "game/player/items/EquipSlotKind.h"
#include "game/ui/base/ScreenController.h"
#include "game/ui/hud/IngameView.h"
#include "platform/core/Ref.h"

namespace Vexmire {

class Equipment;
class Health;
class Inventory;
class PlayerInput;
class PlayerNode;
class UIButtonTrigger;

/// The in-game HUD's controller, the entry point through which gameplay talks to the HUD. It keeps
/// what the HUD shows (the hero's hearts and pick-up counters, the weapon bar, the magazine) bound to
/// the hero, and switches weapons from the weapon keys: "Next Weapon" and "Prev Weapon" step the
/// current slot through the unlocked weapon slots, refused while the hero reloads.
class IngameController : public ScreenController<IngameView>, public Kelmont::IExecuteSystem {
public:
    /// One item of the weapon bar: a slot and whether it holds a thing.
    struct WeaponBarItem {
        EquipSlotKind slot = EquipSlotKind::None;
        bool hasThing = false;
    };

    IngameController() : ScreenController("IngameView") {}

    /// In hard mode the lives badge shows and the notifications move to their hard-mode place;
    /// in classic mode the badge hides; `None` changes nothing. Returns the controller.
    IngameController& SetGameMode(GameMode aMode) {
        if (aMode != GameMode::None) {
            _gameMode = aMode;
        }
        return *this;
    }
    [[nodiscard]] GameMode ShownMode() const { return _gameMode; }

    /// The pointer is over one of the HUD's buttons (pause, weapon bar); false without any.
    [[nodiscard]] bool IsAnyOver() const;
    /// One of the HUD's buttons is held; false without any.
    [[nodiscard]] bool IsAnyDown() const;

    /// Shows the magazine and supply counts.
    IngameController& SetMagazine(int aMagazine, int aSupply);
    /// Animates the magazine bar from one count to the other.
    IngameController& ReloadMagazineAnimation(int aFrom, int aTo);
    [[nodiscard]] int ShownMagazine() const { return _magazine; }
    [[nodiscard]] int ShownSupply() const { return _supply; }
    [[nodiscard]] int ReloadFrom() const { return _reloadFrom; }
    [[nodiscard]] int ReloadTo() const { return _reloadTo; }

    /// Binds the hearts to the hero's health and the pick-up counters to its inventory; none unbinds.
    IngameController& ObservePlayer(PlayerNode* aNode);
    /// Binds the weapon bar to the unlocked weapon slots and selects the current one; follows the
    /// equipment's events; none clears the bar.
    IngameController& ObserveEquipment(Equipment* aEquipment);
    [[nodiscard]] float ShownHealth() const { return _health; }
    [[nodiscard]] float ShownHealthTotal() const { return _healthTotal; }
    [[nodiscard]] int ShownMoney() const { return _money; }
    [[nodiscard]] const std::vector<WeaponBarItem>& WeaponBar() const { return _weaponBar; }
    [[nodiscard]] EquipSlotKind SelectedSlot() const { return _selected; }

    /// Steps the current slot by aStep (+1 next, -1 previous) through the unlocked weapon slots;
    /// false and nothing changed while the hero reloads or without an observed equipment.
    bool StepWeapon(int aStep);

    /// Reads the weapon keys of the observed hero.
    void Execute() override;
    void RemovedFromEngine() override;

private:
    /// Whether one of the view's buttons has that state.
    [[nodiscard]] bool AnyButton(bool UIButtonTrigger::*aState) const;
    void RefreshHealth();
    void RefreshInventory();
    void RefreshWeaponBar();
    void UnbindPlayer();
    void UnbindEquipment();

    GameMode _gameMode = GameMode::None;
    int _magazine = 0;
    int _supply = 0;
    int _reloadFrom = 0;
    int _reloadTo = 0;
    Platform::Ref<Health> _observedHealth;
    Platform::Ref<Inventory> _observedInventory;
    Platform::Ref<PlayerInput> _observedInput;
    Platform::Ref<Equipment> _observedEquipment;
    uint64_t _healthHandler = 0;
    uint64_t _inventoryHandler = 0;
    uint64_t _equipHandler = 0;
    uint64_t _unequipHandler = 0;
    uint64_t _slotHandler = 0;
    float _health = 0.0f;
    float _healthTotal = 0.0f;
    int _money = 0;
    std::vector<WeaponBarItem> _weaponBar;
    EquipSlotKind _selected = EquipSlotKind::None;
};

} // namespace Vexmire
