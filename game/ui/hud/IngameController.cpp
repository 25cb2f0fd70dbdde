/*
 * Keeps the in-game HUD in step with the observed player and equipment. ObservePlayer and
 * ObserveEquipment drop the old subscriptions, add new ones and refresh at once; from then on
 * events drive the refreshes. The weapon bar works both ways: a slot change moves the bar, and a
 * selection in the bar changes the slot. Both directions take their indices from `_weaponBar`, the
 * list of unlocked slots, so it must be rebuilt before the view is bound. The chained setters pass
 * values on to single widgets and skip a widget that is not there.
 */
#include "game/ui/hud/IngameController.h"

#include "framework/core/KelEngine.h"
#include "framework/inject/DI.h"
#include "game/core/boot/Game.h"
#include "game/core/data/ConfigPreset.h"
#include "game/core/data/ImprovementPreset.h"
#include "game/core/data/ThingPreset.h"
#include "game/core/nodes/PlayerNode.h"
#include "game/core/scenarios/Menu.h"
#include "game/core/text/TextLoader.h"
#include "game/player/body/PlayerInput.h"
#include "game/player/combat/Health.h"
#include "game/player/items/Equipment.h"
#include "game/player/items/Inventory.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "game/ui/hud/Banners.h"
#include "game/ui/hud/CollectNotify.h"
#include "game/ui/hud/FlyingLabelsController.h"
#include "game/ui/hud/HeartBar.h"
#include "game/ui/hud/MagazineBar.h"
#include "game/ui/hud/WeaponBar.h"
#include "framework/log/K.h"
#include "platform/input/InputPlayer.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

namespace {
// Falls back to a default-built preset when there is no current game or the game has no config, so
// callers can read button names without a null check.
const ConfigPreset& Actions() {
    static const ConfigPreset defaults;
    const Game* game = Game::Current();
    return game != nullptr && game->config ? *game->config : defaults;
}

// Looked up on each call rather than kept, so callers must expect none while there is no menu.
FlyingLabelsController* FlyingLabels() {
    Menu* menu = Kelmont::KelEngine::Get<Menu>();
    return menu != nullptr ? menu->Get<FlyingLabelsController>() : nullptr;
}

// The HUD icon of a thing in a weapon slot: a gun's fire-weapon sprite, anything else's melee one.
WeaponBarScroll::ItemData IconOf(EquipSlotKind aSlot, const ThingPreset* aThing) {
    WeaponBarScroll::ItemData data;
    data.kind = aSlot;
    // An empty slot still yields an entry, with a placeholder sprite. Dropping it would shift the
    // bar's indices against those of `_weaponBar`.
    if (aThing == nullptr) {
        data.spriteName = IngameController::EMPTY_SPRITE_NAME;
        data.spriteSize = {IngameController::kEmptySpriteSize, IngameController::kEmptySpriteSize};
    } else if (aThing->IsGun()) {
        data.spriteName = aThing->fireWeapon.spriteName;
        data.spriteSize = aThing->fireWeapon.spriteSize;
    } else {
        data.spriteName = aThing->meleeWeapon.spriteName;
        data.spriteSize = aThing->meleeWeapon.spriteSize;
    }
    return data;
}
} // namespace

void IngameController::AddedToEngine() {
    // Injection comes before the base call, so an injected `textLoader` is there for whatever runs
    // after it.
    if (Kelmont::DI::Injector() != nullptr)
        Kelmont::DI::Inject<IngameController>(this);
    ScreenController::AddedToEngine();
    if (IngameView* view = View()) {
        if (WeaponBarScroll* bar = view->weaponBar.Get()) {
            // The returned handles are kept because RemovedFromEngine needs them to take these
            // handlers off again.
            _barCountHandler = bar->EventChangeCount.Add([this](int aCount) { ChangeCountHandler(aCount); });
            _barSelectHandler = bar->EventSelectItem.Add([this](int aIndex) { SelectItemHandler(aIndex); });
            // A tap ignores which item was touched and steps one slot forward.
            _barTapHandler = bar->EventTapItem.Add([this](int) { StepWeapon(1); });
        }
    }
    AddPauseHandlers();
}

void IngameController::Show() {
    // Set before the view is looked up, so the flag is right even without a view.
    _isVisible = true;
    IngameView* view = View();
    if (view != nullptr) {
        if (UIButtonTrigger* pause = view->btnPause.Get())
            pause->GetSceneObject().SetActive(true);
    }
    // The flying labels belong to another controller, so they are shown and hidden along with this
    // one by hand.
    if (FlyingLabelsController* labels = FlyingLabels())
        labels->Show();
    if (view != nullptr)
        view->Show();
}

void IngameController::Hide() {
    _isVisible = false;
    if (FlyingLabelsController* labels = FlyingLabels())
        labels->Hide();
    if (IngameView* view = View())
        view->Hide();
}

bool IngameController::IsAnyOver() const {
    const IngameView* view = View();
    return view != nullptr && view->IsAnyOver();
}

bool IngameController::IsAnyDown() const {
    const IngameView* view = View();
    return view != nullptr && view->IsAnyDown();
}

// Without a loader the key itself is the text, so a caption is never missing altogether.
std::string IngameController::Text(const char* aKey) const { return textLoader != nullptr ? textLoader->Get(aKey) : aKey; }

// The fields hold the last numbers passed in here, with or without a view. RefreshMagazine writes
// to the view and leaves them as they are.
IngameController& IngameController::SetMagazine(int aMagazine, int aSupply) {
    _magazine = aMagazine;
    _supply = aSupply;
    if (IngameView* view = View())
        view->SetMagazine(aMagazine, aSupply, true);
    return *this;
}

IngameController& IngameController::ReloadMagazineAnimation(int aFrom, int aTo) {
    _reloadFrom = aFrom;
    _reloadTo = aTo;
    if (IngameView* view = View()) {
        if (MagazineBar* bar = view->magazine.Get())
            bar->ReloadAnimation(aFrom, aTo);
    }
    return *this;
}

IngameController& IngameController::SetTotalHeart(float aValue) {
    if (IngameView* view = View(); view != nullptr && view->heartBar.Get() != nullptr)
        view->heartBar.Get()->Total(aValue);
    return *this;
}

// Goes through the animated setter of the heart bar, so the fills move to the new value over time.
IngameController& IngameController::SetHeart(float aValue) {
    if (IngameView* view = View(); view != nullptr && view->heartBar.Get() != nullptr)
        view->heartBar.Get()->Value(aValue);
    return *this;
}

IngameController& IngameController::ShowStage(int aStageNumber) {
    if (IngameView* view = View(); view != nullptr && view->stage.Get() != nullptr)
        view->stage.Get()->SetStage(aStageNumber).SetCaption(Text(kStageKey)).Show();
    return *this;
}

IngameController& IngameController::ShowFloor(int aFloorNumber) {
    // Stages and floors share one banner widget and differ only in the caption, so a floor takes
    // over a banner that shows a stage.
    if (IngameView* view = View(); view != nullptr && view->stage.Get() != nullptr)
        view->stage.Get()->SetStage(aFloorNumber).SetCaption(Text(kFloorKey)).Show();
    _shownFloor = aFloorNumber;
    Kelmont::K::Log("Floor " + std::to_string(aFloorNumber) + " reached", "IngameController");
    return *this;
}

IngameController& IngameController::GiveThing(const std::shared_ptr<ImprovementPreset>& aPreset) {
    // A missing preset is ignored. The same preset given twice is listed twice, in the order of
    // giving.
    if (aPreset == nullptr)
        return *this;
    _givenThings.push_back(aPreset);
    Kelmont::K::Log("Give thing `" + aPreset->GetName() + "`", "IngameController");
    return *this;
}

IngameController& IngameController::ShowSecretPlace() {
    if (IngameView* view = View(); view != nullptr && view->secret.Get() != nullptr)
        view->secret.Get()->SetCaption(Text(kSecretKey)).Show();
    ++_secretPlacesShown;
    Kelmont::K::Log("Secret place found", "IngameController");
    return *this;
}

IngameController& IngameController::ShowCollectableNotify(ConsumableKind aKind, int aValue) {
    if (IngameView* view = View(); view != nullptr && view->collectNotifyContainer.Get() != nullptr)
        view->collectNotifyContainer.Get()->ShowNotify(aKind, static_cast<float>(aValue));
    return *this;
}

IngameController& IngameController::SetCollectableNotify(ConsumableKind aKind, int aValue) {
    if (IngameView* view = View(); view != nullptr && view->collectNotifyContainer.Get() != nullptr)
        view->collectNotifyContainer.Get()->SetNotify(aKind, static_cast<float>(aValue));
    return *this;
}

// With aAnimate the hearts ease to the new value and their number stays; without it the number and
// both fills are set at once. When no health is observed, the cached value and total become 0 and
// the hearts are left as they were.
void IngameController::RefreshHealth(bool aAnimate) {
    const Health* health = _observedHealth.Get();
    _health = health != nullptr ? health->Value() : 0.0f;
    _healthTotal = health != nullptr ? health->Total() : 0.0f;
    if (health == nullptr)
        return;
    IngameView* view = View();
    HeartBar* hearts = view != nullptr ? view->heartBar.Get() : nullptr;
    if (hearts == nullptr)
        return;
    if (aAnimate) {
        hearts->Value(_health);
    } else {
        hearts->Total(_healthTotal);
        hearts->SetValue(_health);
    }
}

// Only the cached amount changes here; it is 0 while no inventory is observed.
void IngameController::RefreshInventory() {
    const Inventory* inventory = _observedInventory.Get();
    _money = inventory != nullptr ? inventory->GetQuantityBy(ThingKind::Money) : 0;
}

// The handlers come off before the references are reset, since the references are the way to reach
// the events. A second call finds them empty and does nothing, so this can run whether or not a
// player is bound.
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
    // The old player goes first: the new handles overwrite the old ones, and without them the
    // previous player's events could no longer be unsubscribed.
    UnbindPlayer();
    if (aNode != nullptr) {
        _observedHealth = aNode->Health;
        _observedInventory = aNode->Inventory;
        _observedInput = aNode->Input;
        if (aNode->Health != nullptr)
            _healthHandler = aNode->Health->EventHealthChanged.Add([this](Health&, float, float) { RefreshHealth(true); });
        if (aNode->Inventory != nullptr) {
            _inventoryHandler = aNode->Inventory->EventChange.Add(
                [this](Inventory&, const Inventory::ItemPtr&, int32_t, Inventory::Action) { RefreshInventory(); });
            // The pick-up counters start from what the hero carries, without showing.
            for (const Inventory::ItemPtr& item : aNode->Inventory->Items()) {
                if (item == nullptr || item->preset == nullptr)
                    continue;
                const ThingPreset& thing = *item->preset;
                // Each call sets the quantity the inventory reports for the whole kind, not that
                // of the single item, so two items of one kind set the same figure twice instead
                // of adding up.
                if (thing.kind == ThingKind::Ammo)
                    SetCollectableNotify(thing.consumable.kind, aNode->Inventory->GetQuantityBy(ThingKind::Ammo, thing.consumable.kind));
                else if (thing.kind == ThingKind::Money)
                    SetCollectableNotify(ConsumableKind::Money, aNode->Inventory->GetQuantityBy(ThingKind::Money));
            }
        }
    }
    // These run for a null node too, which brings the cached health, total and money to 0.
    RefreshHealth(false);
    RefreshInventory();
    return *this;
}

// Positions count unlocked slots only: when the second weapon slot is locked, the third one has
// index 1. A slot outside the list, such as a locked one, gives -1, which callers must test before
// using it as an index.
int IngameController::BarIndexOf(EquipSlotKind aSlot) const {
    for (size_t i = 0; i < _weaponBar.size(); ++i)
        if (_weaponBar[i].slot == aSlot)
            return static_cast<int>(i);
    return -1;
}

void IngameController::RefreshWeaponBar() {
    // Rebuilt from nothing in the order of `Equipment::WeaponSlots`. Locked slots are left out,
    // while unlocked empty ones stay and are marked as not filled.
    _weaponBar.clear();
    const Equipment* equipment = _observedEquipment.Get();
    _selected = equipment != nullptr ? equipment->CurrentSlot() : EquipSlotKind::None;
    if (equipment != nullptr) {
        for (EquipSlotKind kind : Equipment::WeaponSlots) {
            const Equipment::Slot* slot = equipment->GetSlot(kind);
            if (slot != nullptr && !slot->isLocked)
                _weaponBar.push_back({kind, !slot->IsEmpty()});
        }
    }
    // Comes after the list is complete, because binding and the bar's handlers look up their
    // indices in it.
    BindViewBar();
}

void IngameController::BindViewBar() {
    IngameView* view = View();
    WeaponBarScroll* bar = view != nullptr ? view->weaponBar.Get() : nullptr;
    if (bar == nullptr)
        return;
    const Equipment* equipment = _observedEquipment.Get();
    // Without equipment there is nothing to select, so the bar and its page marks are emptied
    // together.
    if (equipment == nullptr) {
        bar->Clear();
        if (WeaponPagination* pages = view->pagination.Get())
            pages->Clear();
        return;
    }
    std::vector<WeaponBarScroll::ItemData> data;
    data.reserve(_weaponBar.size());
    for (const WeaponBarItem& item : _weaponBar)
        data.push_back(IconOf(item.slot, equipment->GetThingPreset(item.slot)));
    // The items go in before the selection, since the index refers to the new items.
    bar->BindData(data);
    const int index = BarIndexOf(equipment->CurrentSlot());
    // When the current slot is not in the bar nothing gets selected, so the magazine is refreshed
    // directly.
    if (index >= 0)
        bar->SelectedIndex(index);
    else
        RefreshMagazine();
}

// The count comes from the bar but the marked page from the equipment, so the mark follows the
// slot really in use. Select receives -1 when that slot is not in the list.
void IngameController::ChangeCountHandler(int aCount) {
    IngameView* view = View();
    WeaponPagination* pages = view != nullptr ? view->pagination.Get() : nullptr;
    if (pages == nullptr)
        return;
    pages->SetCount(aCount);
    if (const Equipment* equipment = _observedEquipment.Get())
        pages->Select(BarIndexOf(equipment->CurrentSlot()));
}

void IngameController::SelectItemHandler(int aIndex) {
    Equipment* equipment = _observedEquipment.Get();
    IngameView* view = View();
    // The index comes from the view, so it is checked against `_weaponBar` before it is used to
    // read a slot.
    if (equipment == nullptr || view == nullptr || aIndex < 0 || aIndex >= static_cast<int>(_weaponBar.size()))
        return;
    const PlayerInput* input = _observedInput.Get();
    const int current = BarIndexOf(equipment->CurrentSlot());
    if (input != nullptr && input->isReload) {
        // No weapon change while reloading: the bar goes back to the current slot.
        if (WeaponBarScroll* bar = view->weaponBar.Get(); bar != nullptr && current >= 0)
            bar->SetSelectedIndex(current);
        return;
    }
    if (WeaponPagination* pages = view->pagination.Get())
        pages->Select(aIndex);
    const EquipSlotKind slot = _weaponBar[static_cast<size_t>(aIndex)].slot;
    // The comparison keeps the two directions from chasing each other: a choice of the slot
    // already in use changes nothing in the equipment and only brings the magazine up to date.
    if (slot != equipment->CurrentSlot())
        equipment->SetCurrentSlot(slot); // raises the slot change, which refreshes the magazine
    else
        RefreshMagazine();
}

void IngameController::SlotChangedHandler() {
    const Equipment* equipment = _observedEquipment.Get();
    _selected = equipment != nullptr ? equipment->CurrentSlot() : EquipSlotKind::None;
    IngameView* view = View();
    const int index = BarIndexOf(_selected);
    if (view != nullptr && index >= 0) {
        // The bar is moved only when it stands elsewhere, so a slot change that began with a
        // choice in the bar does not select the same item again.
        if (WeaponBarScroll* bar = view->weaponBar.Get(); bar != nullptr && bar->SelectedIndex() != index)
            bar->SetSelectedIndex(index);
        if (WeaponPagination* pages = view->pagination.Get())
            pages->Select(index);
    }
    RefreshMagazine();
}

void IngameController::RefreshMagazine() {
    IngameView* view = View();
    const Equipment* equipment = _observedEquipment.Get();
    if (view == nullptr || equipment == nullptr)
        return;
    // The kind and capacity come from the preset and the loaded count from the carried weapon, or
    // 0 when there is none. Anything but a gun, an empty slot included, hides the magazine.
    const ThingPreset* thing = equipment->GetThingPreset(equipment->CurrentSlot());
    const Equipment::ItemPtr& weapon = equipment->CurrentWeapon();
    if (thing != nullptr && thing->IsGun()) {
        view->SetMagazineKind(thing->fireWeapon.ammoKind, thing->fireWeapon.magazineCapacity);
        view->SetMagazine(weapon != nullptr ? weapon->magazine : 0, equipment->GetSupply(), false);
        view->ShowMagazine(true);
    } else {
        view->ShowMagazine(false);
    }
}

// As with the player, the handlers come off while the reference can still reach the events, and a
// repeated call does nothing.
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
        // Equipping and unequipping change icons and filled marks, so both rebuild the whole list;
        // a slot change only moves the selection and has a lighter handler.
        auto refresh = [this](Equipment&, const Equipment::ItemPtr&, EquipSlotKind) { RefreshWeaponBar(); };
        _equipHandler = aEquipment->EventEquip.Add(refresh);
        _unequipHandler = aEquipment->EventUnequip.Add(refresh);
        _slotHandler =
            aEquipment->EventChangeSlot.Add([this](Equipment&, const Equipment::ItemPtr&, EquipSlotKind) { SlotChangedHandler(); });
    }
    // Runs for null equipment too, which empties the list and clears the bar.
    RefreshWeaponBar();
    return *this;
}

// Only the equipment is changed here; the bar, the page marks and the magazine follow through its
// slot change event. The step is refused during a reload, as a choice in the bar is. Empty slots
// are not skipped. The result tells whether a new slot was set.
bool IngameController::StepWeapon(int aStep) {
    Equipment* equipment = _observedEquipment.Get();
    const PlayerInput* input = _observedInput.Get();
    if (equipment == nullptr || (input != nullptr && input->isReload) || _weaponBar.empty())
        return false;
    // A current slot missing from the list counts as the first entry, so a step of 1 then leads to
    // the second.
    int index = 0;
    for (size_t i = 0; i < _weaponBar.size(); ++i)
        if (_weaponBar[i].slot == equipment->CurrentSlot())
            index = static_cast<int>(i);
    const int count = static_cast<int>(_weaponBar.size());
    // The remainder of a negative number is negative in C++, so the count is added and the
    // remainder taken again. With 3 slots, -1 from index 0 gives (-1 + 3) % 3 = 2, and 1 from
    // index 2 gives 0.
    const int next = ((index + aStep) % count + count) % count;
    // With a single slot the step wraps back onto it, and there is nothing to change.
    if (_weaponBar[static_cast<size_t>(next)].slot == equipment->CurrentSlot())
        return false;
    equipment->SetCurrentSlot(_weaponBar[static_cast<size_t>(next)].slot);
    return true;
}

void IngameController::Execute() {
    // Checked before the input test below, so the pause key is handled even when no player is
    // observed.
    CheckPauseKey();
    const PlayerInput* input = _observedInput.Get();
    if (input == nullptr || input->Raw == nullptr)
        return;
    const ConfigPreset& names = Actions();
    // Button names are read from the config on each call, so a different config takes effect
    // without binding anything again.
    const bool next = input->Raw->GetButtonDown(names.nextWeapon);
    const bool prev = input->Raw->GetButtonDown(names.prevWeapon);
    // Both together (or one held with the other pressed) is the self-destruct gesture, not a switch.
    if (next && !prev && !input->Raw->GetButton(names.prevWeapon)) {
        StepWeapon(1);
    } else if (prev && !next && !input->Raw->GetButton(names.nextWeapon)) {
        StepWeapon(-1);
    }
}

// Undoes AddedToEngine in reverse order, with the base call last because the view is still needed
// to reach the bar. The handlers capture `this`, so one left behind would call into a controller
// that has been taken out.
void IngameController::RemovedFromEngine() {
    RemovePauseHandlers();
    UnbindPlayer();
    UnbindEquipment();
    if (IngameView* view = View()) {
        if (WeaponBarScroll* bar = view->weaponBar.Get()) {
            bar->EventChangeCount.Remove(_barCountHandler);
            bar->EventSelectItem.Remove(_barSelectHandler);
            bar->EventTapItem.Remove(_barTapHandler);
        }
    }
    ScreenController::RemovedFromEngine();
}

void IngameController::Describe(Platform::TypeBuilder<IngameController>& aType) {
    // Marked for injection, this is the field that the Inject call in AddedToEngine fills.
    aType.Field("textLoader", &IngameController::textLoader).Inject();
}

} // namespace Vexmire
