#include "game/ui/hud/IngameController.h"

#include "game/core/boot/Game.h"
#include "game/core/data/ConfigPreset.h"
#include "game/core/nodes/PlayerNode.h"
#include "game/player/body/PlayerInput.h"
#include "game/player/combat/Health.h"
#include "game/player/items/Equipment.h"
#include "game/player/items/Inventory.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "platform/input/InputPlayer.h"

namespace Vexmire {

namespace {
const ConfigPreset& Actions() {
    static const ConfigPreset defaults;
    const Game* game = Game::Current();
    return game != nullptr && game->config ? *game->config : defaults;
}
} // namespace

bool IngameController::AnyButton(bool UIButtonTrigger::*aState) const {
    const IngameView* view = View();
    if (view == nullptr || !view->GetSceneObject().IsActiveInHierarchy())
        return false;
    for (const UIButtonTrigger* button : view->GetSceneObject().GetComponentsInChildren<UIButtonTrigger>())
        if (button->*aState)
            return true;
    return false;
}

bool IngameController::IsAnyOver() const { return AnyButton(&UIButtonTrigger::IsOver); }

bool IngameController::IsAnyDown() const { return AnyButton(&UIButtonTrigger::IsPressed); }

IngameController& IngameController::SetMagazine(int aMagazine, int aSupply) {
    _magazine = aMagazine;
    _supply = aSupply;
    return *this;
}

IngameController& IngameController::ReloadMagazineAnimation(int aFrom, int aTo) {
    _reloadFrom = aFrom;
    _reloadTo = aTo;
    return *this;
}

void IngameController::RefreshHealth() {
    const Health* health = _observedHealth.Get();
    _health = health != nullptr ? health->Value() : 0.0f;
    _healthTotal = health != nullptr ? health->Total() : 0.0f;
}

void IngameController::RefreshInventory() {
    const Inventory* inventory = _observedInventory.Get();
    _money = inventory != nullptr ? inventory->GetQuantityBy(ThingKind::Money) : 0;
}

void IngameController::UnbindPlayer() {
    if (Health* health = _observedHealth.Get())
        health->EventHealthChanged.Remove(_healthHandler);
    if (Inventory* inventory = _observedInventory.Get())
        inventory->EventChange.Remove(_inventoryHandler);
    _observedHealth.Reset();
    _observedInventory.Reset();
    _observedInput.Reset();
}

IngameController& IngameController::ObservePlayer(PlayerNode* aNode) {
    UnbindPlayer();
    if (aNode != nullptr) {
        _observedHealth = aNode->Health;
        _observedInventory = aNode->Inventory;
        _observedInput = aNode->Input;
        if (aNode->Health != nullptr)
            _healthHandler = aNode->Health->EventHealthChanged.Add([this](Health&, float, float) { RefreshHealth(); });
        if (aNode->Inventory != nullptr)
            _inventoryHandler = aNode->Inventory->EventChange.Add(
                [this](Inventory&, const Inventory::ItemPtr&, int32_t, Inventory::Action) { RefreshInventory(); });
    }
    RefreshHealth();
    RefreshInventory();
    return *this;
}

void IngameController::RefreshWeaponBar() {
    _weaponBar.clear();
    const Equipment* equipment = _observedEquipment.Get();
    _selected = equipment != nullptr ? equipment->CurrentSlot() : EquipSlotKind::None;
    if (equipment == nullptr)
        return;
    for (EquipSlotKind kind : Equipment::WeaponSlots) {
        const Equipment::Slot* slot = equipment->GetSlot(kind);
        if (slot != nullptr && !slot->isLocked)
            _weaponBar.push_back({kind, !slot->IsEmpty()});
    }
}

void IngameController::UnbindEquipment() {
    if (Equipment* equipment = _observedEquipment.Get()) {
        equipment->EventEquip.Remove(_equipHandler);
        equipment->EventUnequip.Remove(_unequipHandler);
        equipment->EventChangeSlot.Remove(_slotHandler);
    }
    _observedEquipment.Reset();
}

IngameController& IngameController::ObserveEquipment(Equipment* aEquipment) {
    UnbindEquipment();
    if (aEquipment != nullptr) {
        _observedEquipment = aEquipment;
        auto refresh = [this](Equipment&, const Equipment::ItemPtr&, EquipSlotKind) { RefreshWeaponBar(); };
        _equipHandler = aEquipment->EventEquip.Add(refresh);
        _unequipHandler = aEquipment->EventUnequip.Add(refresh);
        _slotHandler = aEquipment->EventChangeSlot.Add(refresh);
    }
    RefreshWeaponBar();
    return *this;
}

bool IngameController::StepWeapon(int aStep) {
    Equipment* equipment = _observedEquipment.Get();
    const PlayerInput* input = _observedInput.Get();
    if (equipment == nullptr || (input != nullptr && input->isReload) || _weaponBar.empty())
        return false;
    int index = 0;
    for (size_t i = 0; i < _weaponBar.size(); ++i)
        if (_weaponBar[i].slot == equipment->CurrentSlot())
            index = static_cast<int>(i);
    const int count = static_cast<int>(_weaponBar.size());
    const int next = ((index + aStep) % count + count) % count;
    if (_weaponBar[static_cast<size_t>(next)].slot == equipment->CurrentSlot())
        return false;
    equipment->SetCurrentSlot(_weaponBar[static_cast<size_t>(next)].slot);
    return true;
}

void IngameController::Execute() {
    const PlayerInput* input = _observedInput.Get();
    if (input == nullptr || input->Raw == nullptr)
        return;
    const ConfigPreset& names = Actions();
    const bool next = input->Raw->GetButtonDown(names.nextWeapon);
    const bool prev = input->Raw->GetButtonDown(names.prevWeapon);
    // Both together (or one held with the other pressed) is the self-destruct gesture, not a switch.
    if (next && !prev && !input->Raw->GetButton(names.prevWeapon)) {
        StepWeapon(1);
    } else if (prev && !next && !input->Raw->GetButton(names.nextWeapon)) {
        StepWeapon(-1);
    }
}

void IngameController::RemovedFromEngine() {
    UnbindPlayer();
    UnbindEquipment();
    ScreenController::RemovedFromEngine();
}

} // namespace Vexmire
