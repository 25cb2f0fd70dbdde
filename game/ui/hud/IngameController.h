#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/SystemPhases.h"
#include "game/core/states/GameMode.h"
#include "game/player/items/EquipSlotKind.h"
#include "game/ui/base/ScreenController.h"
#include "game/ui/hud/IngameView.h"
#include "platform/core/Ref.h"

namespace Vexmire {

class Equipment;
class FlyingLabelsController;
class Health;
class ImprovementPreset;
class Inventory;
class PlayerInput;
class PlayerNode;
class TextLoader;

/// The in-game HUD's controller, the entry point through which gameplay talks to the HUD. It keeps
/// what the HUD shows (the hero's hearts and pick-up counters, the weapon bar, the magazine) bound to
/// the hero, and switches weapons from the weapon keys: "Next Weapon" and "Prev Weapon" step the
/// current slot through the unlocked weapon slots, refused while the hero reloads. The weapon
/// bar of the view follows the equipment: dragging or tapping it changes the current slot.
class IngameController : public ScreenController<IngameView>, public Kelmont::IExecuteSystem {
public:
    /// One item of the weapon bar: a slot and whether it holds a thing.
    struct WeaponBarItem {
        EquipSlotKind slot = EquipSlotKind::None;
        bool hasThing = false;
    };

    static constexpr const char* EMPTY_SPRITE_NAME = "btn_empty_weapon";
    static constexpr float kEmptySpriteSize = 108.0f;
    static constexpr const char* kStageKey = "NYW-ZO2";
    static constexpr const char* kFloorKey = "SER-3BO";
    static constexpr const char* kSecretKey = "SZR-6YG";

    TextLoader* textLoader = nullptr; // injected; without one the banners show their keys

    IngameController() : ScreenController("IngameView") {}

    /// Shows the HUD: the pause button, the flying labels and the view.
    void Show() override;
    /// Hides the HUD, the flying labels with it.
    void Hide() override;
    [[nodiscard]] bool IsVisible() const { return _isVisible; }

    /// The heart bar's total and its value (animated).
    IngameController& SetTotalHeart(float aValue);
    IngameController& SetHeart(float aValue);
    /// The stage banner with aStageNumber and the stage caption.
    IngameController& ShowStage(int aStageNumber);
    /// The same banner with the floor caption.
    IngameController& ShowFloor(int aFloorNumber);
    /// The secret banner.
    IngameController& ShowSecretPlace();
    /// Shows that pick-up counter counting to aValue; a kind without a counter is warned about.
    IngameController& ShowCollectableNotify(ConsumableKind aKind, int aValue);
    /// Sets that pick-up counter without showing it.
    IngameController& SetCollectableNotify(ConsumableKind aKind, int aValue);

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

    /// Shows the magazine's loaded bullets (throwing out the spent ones) and counts the spare
    /// ammunition to aSupply.
    IngameController& SetMagazine(int aMagazine, int aSupply);
    /// Refills the magazine bar from one count to the other at one magazine a second.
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

    /// Hands an improvement to the reward screen; for now it is only recorded and logged.
    IngameController& GiveThing(const std::shared_ptr<ImprovementPreset>& aPreset);
    /// The improvements handed over, in order.
    [[nodiscard]] const std::vector<std::shared_ptr<ImprovementPreset>>& GivenThings() const { return _givenThings; }

    /// How many secret banners were shown.
    [[nodiscard]] int SecretPlacesShown() const { return _secretPlacesShown; }
    /// The floor of the last floor banner; 0 before any.
    [[nodiscard]] int ShownFloor() const { return _shownFloor; }

    // The least pause and challenge-bar forms the level-flow chains rely on (IngameControllerPause.cpp).

    /// Hides the challenge bar, ready for the level's challenges; returns the controller.
    IngameController& RegisterChallenges();
    /// Shows the challenge bar after aDelay unscaled seconds, at once when 0 or less.
    IngameController& ShowChallenges(float aDelay);
    /// The pause button, or the configured `menu` action in the state Gameplay: the pause form of
    /// the freeze, which opens the pause screen of the game mode 0.25 s later.
    void PauseHandler();
    /// How many times the challenge bar was asked to show.
    [[nodiscard]] int ChallengeBarShows() const { return _challengeBarShows; }

    /// Reads the weapon keys of the observed hero.
    void Execute() override;
    void AddedToEngine() override;
    void RemovedFromEngine() override;
    static void Describe(Platform::TypeBuilder<IngameController>& aType);

private:
    /// The `menu` action in Gameplay pauses (not in the frame a pause screen resumed play).
    void CheckPauseKey();
    void AddPauseHandlers();
    void RemovePauseHandlers();

    [[nodiscard]] std::string Text(const char* aKey) const;
    [[nodiscard]] int BarIndexOf(EquipSlotKind aSlot) const;
    /// Binds the view's weapon bar to the weapon bar items and selects the current slot.
    void BindViewBar();
    /// The view's magazine for the current slot: a gun shows its bullets, anything else hides them.
    void RefreshMagazine();
    void SelectItemHandler(int aIndex);
    void ChangeCountHandler(int aCount);
    void SlotChangedHandler();
    void RefreshHealth(bool aAnimate);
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
    uint64_t _barCountHandler = 0;
    uint64_t _barSelectHandler = 0;
    uint64_t _barTapHandler = 0;
    bool _isVisible = false;
    float _health = 0.0f;
    float _healthTotal = 0.0f;
    int _money = 0;
    std::vector<WeaponBarItem> _weaponBar;
    EquipSlotKind _selected = EquipSlotKind::None;
    int _secretPlacesShown = 0;
    std::vector<std::shared_ptr<ImprovementPreset>> _givenThings;
    int _shownFloor = 0;
    uint64_t _pauseButtonHandler = 0;
    int _challengeBarShows = 0;
};

} // namespace Vexmire
