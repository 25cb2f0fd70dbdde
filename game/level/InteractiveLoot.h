#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/level/InteractiveBehaviour.h"
#include "platform/core/Ref.h"

namespace Platform {
class SpriteRenderer;
class Sprite;
} // namespace Platform

namespace Vexmire {

class ActionList;
class EffectPreset;
class ImprovementPreset;
class Inventory;
class SoundPreset;
class ThingsDB;

/// Throws out things. "Default" drops a copy of its stock (the stock is not reduced); "Drop" takes
/// the named thing and quantity ("name:quantity") from the stock and drops them, a gun with a full
/// magazine. Every call then runs its action list, except a "Drop" naming a thing the database
/// lacks. It acts whatever `isActive` is and always returns true.
class InteractiveDropper : public InteractiveBehaviour {
public:
    std::shared_ptr<Vexmire::ThingsDB> ThingsDB; // injected

    void OnWake() override;

    bool CallAction(Platform::SceneObject* aCaller, const std::string& aPort, const std::string& aArguments) override;
    [[nodiscard]] std::vector<std::string> Ports() const override;
    [[nodiscard]] bool IsSupportPorts() const override { return true; }
    [[nodiscard]] bool IsSupportArgs() const override { return true; }

    /// The stock beside it.
    [[nodiscard]] Inventory* Stock() const { return _inventory.Get(); }

    /// "name:quantity" split: the name before the first ':', the quantity after it read as a whole
    /// number; 0 when there is none, it does not parse, or it is out of range.
    static void ParseDrop(const std::string& aArguments, std::string& aName, int& aQuantity);

    static void Describe(Platform::TypeBuilder<InteractiveDropper>& aType);

private:
    Platform::Ref<ActionList> _actionList;
    Platform::Ref<Inventory> _inventory;
};

/// Grants an improvement of the hero's kit (an extra heart, a weapon belt, an extra life), then
/// 0.25 s later hands the preset to the HUD's reward screen. The standard contract: inactive it
/// refuses; active it acts, switches itself by `isOnce` and accepts.
class InteractiveGiver : public InteractiveBehaviour {
public:
    static constexpr float kGiveDelay = 0.25f; // seconds of game time before the reward screen

    std::shared_ptr<ImprovementPreset> preset;

    bool CallAction(Platform::SceneObject* aCaller, const std::string& aPort, const std::string& aArguments) override;

    /// Every hero's total health becomes its rounded total (halves to even) plus one, the value
    /// with it; the HUD lets go of the hero meanwhile and observes the first one again.
    static void IncreaseHealth();
    /// Unlocks every hero's next weapon slot, the HUD's weapon bar following.
    static void UnlockWeaponSlot();
    /// One more life in the game mode.
    static void IncreaseLife();

    static void Describe(Platform::TypeBuilder<InteractiveGiver>& aType);

private:
    void ApplyImprovement(const std::shared_ptr<ImprovementPreset>& aPreset);
};

/// A pile of bones searched for loot: every call drops a copy of its loot, shows the searched
/// sprite, plays its effect and sound and runs its action list. No ports; always true.
class InteractiveBonesPile : public InteractiveBehaviour {
public:
    std::shared_ptr<Platform::Sprite> activatedState; // shown once searched

    void OnWake() override;

    bool CallAction(Platform::SceneObject* aCaller, const std::string& aPort, const std::string& aArguments) override;
    [[nodiscard]] std::vector<std::string> Ports() const override { return {}; }

    static void Describe(Platform::TypeBuilder<InteractiveBonesPile>& aType);

private:
    Platform::Ref<Platform::SpriteRenderer> _renderer;
    Platform::Ref<SoundPreset> _sound;
    Platform::Ref<EffectPreset> _effect;
    Platform::Ref<ActionList> _actionList;
    Platform::Ref<Inventory> _inventory;
};

} // namespace Vexmire
