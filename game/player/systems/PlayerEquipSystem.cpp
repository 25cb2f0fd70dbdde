/*
 * Keeps the hero's look, melee values, cursor, HUD and laser in line with the equipment. The node
 * list's events lead to Adopt and Drop, which bind and release a hero's three equipment events.
 * Those events carry the equipment, not the hero, so the handlers go through the _equipment map to
 * find the node. The handlers measure slots against _currentSlot, which is one value for the whole
 * system, not one per hero. The UI controllers are optional, so their uses are guarded by null
 * checks.
 */
#include "game/player/systems/PlayerEquipSystem.h"

#include "framework/core/KelEngine.h"
#include "framework/core/KelNodeList.h"
#include "game/core/data/ThingPreset.h"
#include "game/core/feedback/VignetteService.h"
#include "game/core/nodes/PlayerNode.h"
#include "game/core/saves/SettingsBoxLoader.h"
#include "game/core/scenarios/Menu.h"
#include "game/core/scenarios/Service.h"
#include "game/core/sound/SoundPreset.h"
#include "game/player/aiming/PlayerLaserAiming.h"
#include "game/player/body/PlayerInput.h"
#include "game/player/body/ProcedureAnimation.h"
#include "game/player/body/ProcedureSkin.h"
#include "game/player/combat/Health.h"
#include "game/ui/hud/CursorController.h"
#include "game/ui/hud/IngameController.h"
#include "game/ui/menus/touch/TouchInputController.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Vexmire {

void PlayerEquipSystem::AddedToEngine() {
    _playerNodes = Kelmont::KelEngine::GetNodes<PlayerNode>();
    // Subscribing comes before the loop over heroes already in the list. A hero met both ways is
    // harmless, since Adopt ignores equipment it has already bound.
    _addedHandler = _playerNodes->EventNodeAdded.Add([this](PlayerNode* aNode) {
        if (aNode != nullptr)
            Adopt(*aNode);
    });
    _removedHandler = _playerNodes->EventNodeRemoved.Add([this](PlayerNode* aNode) {
        if (aNode != nullptr)
            Drop(*aNode);
    });
    // The controllers must be found before the loop below, because Adopt resets the touch
    // controls, sets the cursor and points the HUD at the hero through them. Without a Menu they
    // stay null and those steps are skipped.
    Menu* menu = Kelmont::KelEngine::Get<Menu>();
    _touchController = menu != nullptr ? menu->Get<TouchInputController>() : nullptr;
    _ingameController = menu != nullptr ? menu->Get<IngameController>() : nullptr;
    _cursorController = menu != nullptr ? menu->Get<CursorController>() : nullptr;
    for (int i = 0; i < _playerNodes->Count(); ++i)
        if (PlayerNode* node = (*_playerNodes)[i])
            Adopt(*node);
}

void PlayerEquipSystem::RemovedFromEngine() {
    // Heroes are dropped while the controllers are still set, because Drop uses them to reset the
    // HUD, touch controls and cursor. The list handlers must go too: they capture this, and the
    // list can outlive the system.
    if (_playerNodes) {
        for (int i = _playerNodes->Count() - 1; i >= 0; --i)
            if (PlayerNode* node = (*_playerNodes)[i])
                Drop(*node);
        _playerNodes->EventNodeAdded.Remove(_addedHandler);
        _playerNodes->EventNodeRemoved.Remove(_removedHandler);
        // The family stays: the systems that remain share its list (see PlayerInputSystem).
    }
    _playerNodes.reset();
    _equipment.clear();
    _ingameController = nullptr;
    _touchController = nullptr;
    _cursorController = nullptr;
}

// Null for equipment that was never adopted or is already dropped; the event handlers then return
// without touching anything.
PlayerNode* PlayerEquipSystem::NodeOf(const Equipment& aEquipment) const {
    const auto found = _equipment.find(&aEquipment);
    return found != _equipment.end() ? found->second.node : nullptr;
}

void PlayerEquipSystem::Dress(PlayerNode& aNode, const ThingPreset& aThing) {
    if (aNode.Skin != nullptr)
        aNode.Skin->ApplySkinFrom(aThing);
    if (aNode.Animation != nullptr) {
        aNode.Animation->ApplyAnimationsFrom(aThing);
        aNode.Animation->ApplyLightSettingsFrom(aThing);
    }
}

// Reads the weapon from the equipment's current slot, not from the item being dressed, so it can
// be called after any item. When no melee weapon is in hand, Health keeps the values it has.
void PlayerEquipSystem::ApplyMelee(PlayerNode& aNode) {
    if (aNode.Equipment == nullptr || !aNode.Equipment->HasMelee())
        return;
    const Equipment::ItemPtr& item = aNode.Equipment->CurrentWeapon();
    if (item != nullptr && item->preset != nullptr && aNode.Health != nullptr)
        aNode.Health->ApplyMeleeFrom(item->preset->meleeWeapon);
}

// Recomputes everything from the equipment's present state, so it runs last in Adopt and in the
// event handlers. The laser needs both a gun in hand and the laserAim setting, but its kind is set
// for a gun even while the setting is off.
void PlayerEquipSystem::RefreshLaserAndReload(PlayerNode& aNode) {
    const bool hasGun = aNode.Equipment != nullptr && aNode.Equipment->HasWeapon();
    if (_touchController != nullptr)
        _touchController->ShowReloadButton(hasGun);
    if (PlayerLaserAiming* laser = aNode.LaserAiming) {
        laser->Enable(hasGun && SettingsBoxLoader::Shared().laserAim);
        if (hasGun) {
            const Equipment::ItemPtr& item = aNode.Equipment->CurrentWeapon();
            if (item != nullptr && item->preset != nullptr)
                laser->SetLaserAimingKind(item->preset->fireWeapon.laserKind);
        }
    }
}

void PlayerEquipSystem::Adopt(PlayerNode& aNode) {
    // A second subscription for the same equipment would run the handlers twice per event, so an
    // adopted hero is left alone.
    if (aNode.Equipment == nullptr || _equipment.contains(aNode.Equipment))
        return;
    (void)SettingsBoxLoader::Shared();
    if (aNode.Input != nullptr)
        aNode.Input->Reset();
    Equipment& equipment = *aNode.Equipment;
    Binding binding;
    binding.node = &aNode;
    binding.equip = equipment.EventEquip.Add(
        [this](Equipment& aEquipment, const Equipment::ItemPtr& aItem, EquipSlotKind aSlot) { EquipHandler(aEquipment, aItem, aSlot); });
    binding.unequip = equipment.EventUnequip.Add(
        [this](Equipment& aEquipment, const Equipment::ItemPtr& aItem, EquipSlotKind aSlot) { UnequipHandler(aEquipment, aItem, aSlot); });
    binding.changeSlot = equipment.EventChangeSlot.Add([this](Equipment& aEquipment, const Equipment::ItemPtr& aItem, EquipSlotKind aSlot) {
        ChangeSlotHandler(aEquipment, aItem, aSlot);
    });
    // The handles are stored because Drop needs them to unsubscribe, and the map entry is what
    // makes NodeOf find this hero when an event arrives.
    _equipment[&equipment] = binding;
    // Must be set before the loop, which compares each weapon slot with it.
    _currentSlot = equipment.CurrentSlot();
    for (int i = 0; i < equipment.Count(); ++i) {
        const Equipment::Slot* slot = equipment.At(i);
        if (slot == nullptr || slot->IsEmpty() || slot->item->preset == nullptr)
            continue;
        // Of the weapon slots just the one in hand shows on the body. With Weapon1 current, a
        // filled weapon slot of another kind is skipped, while items in slots that are not weapon
        // slots are still dressed.
        if (slot->IsWeaponSlot() && slot->kind != _currentSlot)
            continue;
        Dress(aNode, *slot->item->preset);
        if (_cursorController != nullptr)
            _cursorController->SetCursor(*slot->item->preset);
        ApplyMelee(aNode);
    }
    if (aNode.Animation != nullptr)
        aNode.Animation->ResetAnimations();
    if (_touchController != nullptr)
        _touchController->ResetControls();
    if (_ingameController != nullptr) {
        _ingameController->ObservePlayer(&aNode);
        _ingameController->ObserveEquipment(&equipment);
    }
    RefreshLaserAndReload(aNode);
}

void PlayerEquipSystem::Drop(PlayerNode& aNode) {
    // A node without equipment is treated like one that was never adopted, so dropping it, or
    // dropping a hero twice, changes nothing.
    const auto found = aNode.Equipment != nullptr ? _equipment.find(aNode.Equipment) : _equipment.end();
    if (found == _equipment.end())
        return;
    if (aNode.Input != nullptr)
        aNode.Input->Reset();
    // Unsubscribing has to come before the erase below, since the handles live in the map entry
    // that found points to.
    aNode.Equipment->EventEquip.Remove(found->second.equip);
    aNode.Equipment->EventUnequip.Remove(found->second.unequip);
    aNode.Equipment->EventChangeSlot.Remove(found->second.changeSlot);
    if (aNode.LaserAiming != nullptr)
        aNode.LaserAiming->EndAttack();
    if (_cursorController != nullptr)
        _cursorController->SetCursor(CursorId::Default);
    _equipment.erase(found);
    if (_touchController != nullptr)
        _touchController->ResetControls();
    if (_ingameController != nullptr) {
        _ingameController->ObservePlayer(nullptr);
        _ingameController->ObserveEquipment(nullptr);
    }
    if (Service* service = Kelmont::KelEngine::Get<Service>()) {
        if (auto* vignette = service->Get<VignetteService>())
            vignette->StopPulse();
    }
}

void PlayerEquipSystem::EquipHandler(Equipment& aEquipment, const Equipment::ItemPtr& aItem, EquipSlotKind aSlot) {
    PlayerNode* node = NodeOf(aEquipment);
    if (node == nullptr || aItem == nullptr || aItem->preset == nullptr)
        return;
    const ThingPreset& thing = *aItem->preset;
    // Things other than weapons and explosives are worn whatever slot they go to. A weapon or
    // explosive changes the body just when it lands in the slot in hand; put into another slot, it
    // waits for ChangeSlotHandler.
    if (thing.category != ThingCategory::Weapon && thing.category != ThingCategory::Explosive) {
        Dress(*node, thing);
        if (_cursorController != nullptr)
            _cursorController->SetCursor(CursorId::Default);
    } else if (aSlot == _currentSlot) {
        Dress(*node, thing);
        if (_cursorController != nullptr)
            _cursorController->SetCursor(thing);
        ApplyMelee(*node);
    }
    RefreshLaserAndReload(*node);
}

// The slot is not needed: the removed item's preset says what to take off. The item may be null,
// in which case the cursor, laser and reload button are still refreshed.
void PlayerEquipSystem::UnequipHandler(Equipment& aEquipment, const Equipment::ItemPtr& aItem, EquipSlotKind /*aSlot*/) {
    PlayerNode* node = NodeOf(aEquipment);
    if (node == nullptr)
        return;
    if (aItem != nullptr && aItem->preset != nullptr) {
        if (node->Skin != nullptr)
            node->Skin->ResetSkinFrom(*aItem->preset);
        if (node->Animation != nullptr) {
            node->Animation->ResetAnimationsFrom(*aItem->preset);
            node->Animation->ResetLightSettingsFrom(*aItem->preset);
        }
    }
    if (_cursorController != nullptr)
        _cursorController->SetCursor(CursorId::Default);
    RefreshLaserAndReload(*node);
}

// Takes the old slot's thing off before putting the new one on, so the reset cannot undo what was
// just applied. A change to the slot already in hand is ignored.
void PlayerEquipSystem::ChangeSlotHandler(Equipment& aEquipment, const Equipment::ItemPtr& aItem, EquipSlotKind aSlot) {
    PlayerNode* node = NodeOf(aEquipment);
    if (node == nullptr || aSlot == _currentSlot)
        return;
    // _currentSlot still names the slot being left, which is how the old thing is found. An empty
    // old slot gives no preset and nothing is taken off.
    if (const ThingPreset* old = aEquipment.GetThingPreset(_currentSlot)) {
        if (node->Skin != nullptr)
            node->Skin->ResetSkinFrom(*old);
        if (node->Animation != nullptr)
            node->Animation->ResetAnimationsFrom(*old);
        if (node->Health != nullptr)
            node->Health->ResetMelee();
        if (_cursorController != nullptr)
            _cursorController->SetCursor(CursorId::Default);
    }
    if (node->Sound != nullptr && node->Transform != nullptr)
        node->Sound->MakeSound(SoundId::StateChanged, node->Transform->Position());
    // Changing to an empty slot leaves the hero with the look that the reset above produced.
    if (aItem != nullptr && aItem->preset != nullptr) {
        if (node->Skin != nullptr)
            node->Skin->ApplySkinFrom(*aItem->preset);
        if (node->Animation != nullptr)
            node->Animation->ApplyAnimationsFrom(*aItem->preset);
        if (_cursorController != nullptr)
            _cursorController->SetCursor(*aItem->preset);
        ApplyMelee(*node);
    }
    // Updated last because the lookup of the old thing depends on the former value. From here on,
    // EquipHandler dresses weapons put into the new slot.
    _currentSlot = aSlot;
    RefreshLaserAndReload(*node);
}

} // namespace Vexmire
