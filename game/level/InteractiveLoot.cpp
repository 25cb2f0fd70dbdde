/*
 * Hands out things when a level object is called: a dropper throws its stock into the world, a
 * giver improves the players, and a bones pile spills its loot. The dropper and the pile collect
 * the components beside them in OnWake, drop through LootDrop at their own position, then run
 * their ActionList, skipping a component they lack. The giver asks Activity whether it may act,
 * changes the player nodes or the game mode, and tells the HUD a little later.
 */
#include "game/level/InteractiveLoot.h"

#include <charconv>

#include "framework/core/KelDelayed.h"
#include "framework/core/KelEngine.h"
#include "framework/inject/DI.h"
#include "framework/log/K.h"
#include "game/core/data/ImprovementPreset.h"
#include "game/core/data/ThingPreset.h"
#include "game/core/data/ThingsDB.h"
#include "game/core/nodes/PlayerNode.h"
#include "game/core/sound/EffectPreset.h"
#include "game/core/sound/SoundPreset.h"
#include "game/core/states/GameModeService.h"
#include "game/level/ActionList.h"
#include "game/level/InteractivePorts.h"
#include "game/level/LevelServices.h"
#include "game/level/LootDrop.h"
#include "game/player/combat/Health.h"
#include "game/player/items/Equipment.h"
#include "game/player/items/Inventory.h"
#include "game/ui/hud/IngameController.h"
#include "platform/core/MathFunctions.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {
namespace {

// The order matters: CallAction switches on the index, 0 for "Default" and 1 for "Drop", so a name
// put in front would shift the cases.
const PortList& DropperPorts() {
    static const PortList ports{"Default", "Drop"};
    return ports;
}

Platform::Vec3 PositionOf(const Platform::SceneComponent& aComponent) { return aComponent.GetSceneObject().GetTransform().Position(); }

} // namespace

// --- InteractiveDropper ---

void InteractiveDropper::OnWake() {
    // With no injector ThingsDB is not filled here, and a "Drop" that finds it null ends in the
    // warning.
    if (Kelmont::DI::Injector() != nullptr)
        Kelmont::DI::InjectMono(this);
    _actionList = GetComponent<ActionList>();
    _inventory = GetComponent<Inventory>();
}

std::vector<std::string> InteractiveDropper::Ports() const { return DropperPorts().Names(); }

void InteractiveDropper::ParseDrop(const std::string& aArguments, std::string& aName, int& aQuantity) {
    const size_t colon = aArguments.find(':');
    // Without a colon the count is npos, so the whole string becomes the name.
    aName = aArguments.substr(0, colon);
    aQuantity = 0;
    if (colon == std::string::npos)
        return;
    const std::string_view text = std::string_view(aArguments).substr(colon + 1);
    // A second colon ends the number: "coin:5:x" gives 5, the same as "coin:5".
    const size_t end = text.find(':');
    const std::string_view number = text.substr(0, end);
    int value = 0;
    const auto [last, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // Both tests are needed: from_chars reads "5x" as 5 and stops at the x, which the end check
    // turns into 0. A minus sign does parse, so "coin:-3" gives -3 and the caller must test the
    // sign.
    if (error == std::errc() && last == number.data() + number.size())
        aQuantity = value;
}

bool InteractiveDropper::CallAction(Platform::SceneObject* aCaller, const std::string& aPort, const std::string& aArguments) {
    Inventory* stock = _inventory.Get();
    switch (DropperPorts().IndexOf(aPort)) {
    case 0:
        // The stock goes out only when its dropLoot flag is set; otherwise the call goes straight
        // on to the action list.
        if (stock != nullptr && stock->dropLoot)
            (void)LootDrop::Loot(*stock, PositionOf(*this));
        break;
    case 1: {
        std::string name;
        int quantity = 0;
        ParseDrop(aArguments, name, quantity);
        std::shared_ptr<ThingPreset> thing = ThingsDB != nullptr ? ThingsDB->Get(name) : nullptr;
        if (thing == nullptr) {
            Kelmont::K::Warning("Can't find `" + name + "` in the ThingsDB.", "InteractiveDropper", this);
            // Leaves before the action list, so an unknown name triggers nothing further.
            return true;
        }
        // The order of the tests matters: Take changes the stock, so it runs only for a positive
        // quantity, and the drop follows only when Take succeeds. With a quantity of 0 nothing is
        // taken, yet the action list still runs.
        if (quantity > 0 && stock != nullptr && stock->Take(thing, quantity))
            (void)LootDrop::Thing(thing, quantity, PositionOf(*this));
        break;
    }
    // An unlisted port (index -1) drops nothing but still reaches the action list.
    default: break;
    }
    // Hands on the original caller, unlike the bones pile, which names itself.
    if (auto* list = _actionList.Get())
        list->CallAction(aCaller);
    return true;
}

void InteractiveDropper::Describe(Platform::TypeBuilder<InteractiveDropper>& aType) {
    aType.Base<InteractiveBehaviour>().Name("InteractiveDropper");
    // Marked for injection, not serialised: the database comes from the injector in OnWake.
    aType.Field("ThingsDB", &InteractiveDropper::ThingsDB).Inject();
}

// --- InteractiveGiver ---

bool InteractiveGiver::CallAction(Platform::SceneObject* /*aCaller*/, const std::string& /*aPort*/, const std::string& /*aArguments*/) {
    // Refuses before anything is granted, so an inactive giver has no side effects.
    if (!Activity::MayAct(*this, ActivityRule::Standard))
        return false;
    if (preset != nullptr) {
        ApplyImprovement(preset);
    } else {
        // A null preset must not reach ApplyImprovement, which dereferences it. The call still
        // ends as accepted, with isOnce applied as usual.
        Kelmont::K::Warning("Can't apply improvement because preset is null!", "[" + GetName() + "]", this);
    }
    return Activity::Accepted(*this, ActivityRule::Standard);
}

// Applies the improvement at once and leaves only the reward screen for later. The delayed lambda
// holds its own shared_ptr to the preset and not the giver, so the giver may be gone when it
// fires; the HUD is looked up at that moment because the screen may have changed.
void InteractiveGiver::ApplyImprovement(const std::shared_ptr<ImprovementPreset>& aPreset) {
    switch (aPreset->kind) {
    case ImprovementKind::ExtraHeart: IncreaseHealth(); break;
    case ImprovementKind::WeaponBelt: UnlockWeaponSlot(); break;
    case ImprovementKind::ExtraLife: IncreaseLife(); break;
    // Changes nothing on the players, but the preset still goes to the reward screen.
    case ImprovementKind::None: break;
    }
    (void)Kelmont::KelDelayed::Call(kGiveDelay, [aPreset] {
        if (IngameController* hud = LevelServices::Screen<IngameController>())
            hud->GiveThing(aPreset);
    });
}

void InteractiveGiver::IncreaseHealth() {
    IngameController* hud = LevelServices::Screen<IngameController>();
    // The HUD lets go before the values change and takes the first player back after the loop, so
    // it does not observe the steps in between.
    if (hud != nullptr)
        hud->ObservePlayer(nullptr);
    auto players = Kelmont::KelEngine::GetNodes<PlayerNode>();
    for (int i = 0; i < players->Count(); ++i) {
        Health* health = (*players)[i]->Health;
        // A total of 3 becomes 4; 2.5 rounds to 2 and becomes 3. The current value gets the same
        // number, so the player is also fully healed.
        const float total = Platform::Math::Round(health->Total()) + 1.0f;
        health->SetValue(total);
        health->SetTotal(total);
    }
    // The count guards index 0; with no players the HUD is left observing none.
    if (hud != nullptr && players->Count() > 0)
        hud->ObservePlayer((*players)[0]);
}

void InteractiveGiver::UnlockWeaponSlot() {
    IngameController* hud = LevelServices::Screen<IngameController>();
    // The same release and re-observe as in IncreaseHealth, here for the equipment.
    if (hud != nullptr)
        hud->ObserveEquipment(nullptr);
    auto players = Kelmont::KelEngine::GetNodes<PlayerNode>();
    for (int i = 0; i < players->Count(); ++i)
        (*players)[i]->Equipment->UnlockNextWeaponSlot();
    if (hud != nullptr && players->Count() > 0)
        hud->ObserveEquipment((*players)[0]->Equipment);
}

void InteractiveGiver::IncreaseLife() {
    // Without a game mode service no life is added.
    if (auto* mode = LevelServices::Find<GameModeService>())
        mode->AddLive();
}

void InteractiveGiver::Describe(Platform::TypeBuilder<InteractiveGiver>& aType) {
    aType.Base<InteractiveBehaviour>().Name("InteractiveGiver");
    aType.Field("preset", &InteractiveGiver::preset).Serialized();
}

// --- InteractiveBonesPile ---

void InteractiveBonesPile::OnWake() {
    _renderer = GetComponent<Platform::SpriteRenderer>();
    _sound = GetComponent<SoundPreset>();
    _effect = GetComponent<EffectPreset>();
    _actionList = GetComponent<ActionList>();
    _inventory = GetComponent<Inventory>();
}

bool InteractiveBonesPile::CallAction(Platform::SceneObject* /*aCaller*/, const std::string& /*aPort*/, const std::string& /*aArguments*/) {
    // Read once, so the loot, the effect and the sound share one position.
    const Platform::Vec3 at = PositionOf(*this);
    if (Inventory* loot = _inventory.Get(); loot != nullptr && loot->dropLoot)
        (void)LootDrop::Loot(*loot, at);
    // With no activatedState set the pile keeps its present sprite.
    if (auto* renderer = _renderer.Get(); renderer != nullptr && activatedState != nullptr)
        renderer->SetSprite(activatedState);
    if (auto* effect = _effect.Get())
        (void)effect->MakeEffect(EffectId::ActionPrimary, at, 0.0f);
    if (auto* sound = _sound.Get())
        (void)sound->MakeSound(SoundId::ActionPrimary, at);
    // The pile passes its own object as the caller, so the actions do not learn who searched it.
    if (auto* list = _actionList.Get())
        list->CallAction(&GetSceneObject());
    return true;
}

void InteractiveBonesPile::Describe(Platform::TypeBuilder<InteractiveBonesPile>& aType) {
    aType.Base<InteractiveBehaviour>().Name("InteractiveBonesPile");
    aType.Field("activatedState", &InteractiveBonesPile::activatedState).Serialized();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::InteractiveDropper)
PLATFORM_REGISTER_TYPE(Vexmire::InteractiveGiver)
PLATFORM_REGISTER_TYPE(Vexmire::InteractiveBonesPile)
