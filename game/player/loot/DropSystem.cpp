/*
 * Empties droppers into the level a piece at a time. Execute walks the dropper nodes, and Step
 * counts down each Delay, takes a piece from the first inventory entry, rolls for it and leaves
 * the throw to Dropper::DropThing. The piece is taken before the roll, so a failed roll uses it
 * up. Random entries go through RandomThingOf or RandomAmmo first. The node lists exist between
 * AddedToEngine and RemovedFromEngine, and the methods that use them do nothing without them.
 */
#include "game/player/loot/DropSystem.h"

#include "platform/core/Random.h"
#include <algorithm>

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/core/KelNodeList.h"
#include "framework/inject/DI.h"
#include "framework/log/K.h"
#include "framework/pools/KelPoolable.h"
#include "framework/utils/KelRandom.h"
#include "game/core/data/ThingPreset.h"
#include "game/core/data/ThingsDB.h"
#include "game/core/nodes/DropperNode.h"
#include "game/core/nodes/PlayerNode.h"
#include "game/core/stage/StageSettings.h"
#include "game/core/stage/StageSettingsSlot.h"
#include "game/player/items/Inventory.h"
#include "game/player/loot/Dropper.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Vexmire {

// Names the stream that Dropper uses for its own draws, so chance rolls and throws belong to the
// same one.
Platform::Random* DropSystem::RandomStream() const { return &Platform::Random::Stream(Dropper::kRandomStream); }

namespace {

bool IsPacked(ThingKind aKind) { return aKind == ThingKind::Money || aKind == ThingKind::Ammo; }

} // namespace

void DropSystem::AddedToEngine() {
    if (Kelmont::DI::Injector() != nullptr)
        Kelmont::DI::Inject(this);
    _droppers = Kelmont::KelEngine::GetNodes<DropperNode>();
    _players = Kelmont::KelEngine::GetNodes<PlayerNode>();
}

void DropSystem::RemovedFromEngine() {
    if (_droppers)
        Kelmont::KelEngine::ReleaseNodes(*_droppers);
    if (_players)
        Kelmont::KelEngine::ReleaseNodes(*_players);
    _droppers.reset();
    _players.reset();
}

void DropSystem::Execute() {
    if (!_droppers)
        return;
    const float dt = Platform::Time::DeltaTime();
    _droppers->Walk([this, dt](DropperNode& aNode) { Step(aNode, dt); });
}

void DropSystem::Step(DropperNode& aNode, float aDeltaTime) {
    Dropper* dropper = aNode.Dropper;
    Inventory* inventory = aNode.Inventory;
    if (dropper == nullptr || inventory == nullptr)
        return;
    // The delay is set to the interval afterwards, not added to it, so overshoot is dropped. With
    // an interval of 0.1 s and frames of 0.03 s it goes 0.07, 0.04, 0.01, -0.02, giving a drop
    // every fourth frame.
    dropper->Delay -= aDeltaTime;
    if (dropper->Delay > 0.0f)
        return;
    // Tested after the delay, so an emptied dropper lives on for one more interval before it
    // retires.
    if (inventory->Count() == 0) {
        Retire(aNode);
        return;
    }
    const Inventory::ItemPtr entry = inventory->Items().front(); // stays valid after it left the list
    // An entry with nothing to throw is discarded without a roll, but still costs an interval.
    if (entry == nullptr || entry->preset == nullptr) {
        inventory->RemoveAt(0, entry != nullptr ? std::max(entry->quantity, 1) : 1);
        dropper->Delay = inventory->dropInterval;
        return;
    }
    const ThingPreset& thing = *entry->preset;
    // Each pack gets its own roll: 25 rounds in packs of 10 make three rolls, for 10, 10 and the
    // last 5. Raising the pack to at least 1 keeps a preset with quantity 0 from taking nothing
    // and never emptying the dropper.
    const int pack = IsPacked(thing.kind) ? std::max(thing.consumable.quantity, 1) : 1;
    // A remainder smaller than a pack cannot be taken whole: it leaves as a last pack.
    if (!inventory->Take(entry->preset, pack))
        inventory->RemoveAt(0, std::max(entry->quantity, 1));
    const float roll = Kelmont::KelRandom::Range(0.0f, 1.0f);
    // An entry with chance 0.3 and a bonus of 0.2 drops on rolls up to 0.5. Entries picked by
    // Dropper::SelectThings have chance 1 and pass on any roll.
    if (roll <= entry->chance + BonusChance(thing)) {
        // A following dropper throws from its target's place, not from its own.
        const Platform::Vec3 at = dropper->IsFollow() ? dropper->FollowTransform()->Position() : dropper->GetTransform().Position();
        if (thing.kind != ThingKind::Random) {
            (void)dropper->DropThing(*entry, at, Dropper::AngleKind::None);
        } else {
            const std::shared_ptr<ThingPreset> resolved =
                thing.randomKind == ThingKind::Ammo ? RandomAmmo() : RandomThingOf(thing.randomKind);
            // With no fitting thing nothing falls, although the piece is already spent.
            if (resolved != nullptr)
                (void)dropper->DropThing(resolved, at, Dropper::AngleKind::None);
        }
    }
    dropper->Delay = inventory->dropInterval;
}

float DropSystem::BonusChance(const ThingPreset& aThing) {
    const ThingKind kind = aThing.kind == ThingKind::Random ? aThing.randomKind : aThing.kind;
    if (kind != ThingKind::Money && kind != ThingKind::Ammo)
        return 0.0f;
    const StageSettings* settings = Game != nullptr ? Game->Get() : nullptr;
    if (settings == nullptr) {
        if (!_warnedNoSettings)
            Kelmont::K::Warning("The level has no StageSettings: drops get no money or ammunition bonus.", "DropSystem");
        _warnedNoSettings = true;
        return 0.0f;
    }
    return kind == ThingKind::Money ? settings->moneyDropChance : settings->ammoDropChance;
}

// Lays the weights end to end and returns the thing whose stretch contains r. Weights 1, 3 and 6
// total 10; r = 3.5 misses 0 to 1 and falls in 1 to 4, so the second thing is returned.
std::shared_ptr<ThingPreset> DropSystem::RandomThingOf(ThingKind aKind) const {
    if (ThingsDB == nullptr)
        return nullptr;
    _things.clear();
    ThingsDB->SelectThingsBy(aKind, _things);
    float total = 0.0f;
    for (const auto& thing : _things)
        total += thing->RarityWeight();
    if (_things.empty())
        return nullptr;
    const float r = Kelmont::KelRandom::Range(0.0f, total);
    float s = 0.0f;
    for (const auto& thing : _things) {
        const float weight = thing->RarityWeight();
        if (s <= r && r < s + weight)
            return thing;
        s += weight;
    }
    return _things.back(); // r at the very end of the range
}

std::shared_ptr<ThingPreset> DropSystem::RandomAmmo() const {
    if (ThingsDB == nullptr || !_players)
        return nullptr;
    std::vector<ConsumableKind> kinds;
    for (int i = 0; i < _players->Count(); ++i) {
        const PlayerNode* hero = (*_players)[i];
        if (hero == nullptr || hero->Inventory == nullptr)
            continue;
        for (const Inventory::ItemPtr& item : hero->Inventory->Items()) {
            if (item == nullptr || item->preset == nullptr || !item->preset->IsGun())
                continue;
            const ConsumableKind ammo = item->preset->fireWeapon.ammoKind;
            // Two guns that share an ammunition kind add it once, so carrying both does not raise
            // its odds.
            if (std::find(kinds.begin(), kinds.end(), ammo) == kinds.end())
                kinds.push_back(ammo);
        }
    }
    if (kinds.empty())
        return nullptr;
    const int index = Kelmont::KelRandom::Range(0, static_cast<int>(kinds.size()) - 1);
    return ThingsDB->GetAmmoBy(kinds[static_cast<size_t>(index)]);
}

void DropSystem::Retire(DropperNode& aNode) {
    // Done first, so a pooled dropper does not carry its old target into its next use.
    aNode.Dropper->Unfollow();
    Platform::SceneObject& object = aNode.Dropper->GetSceneObject();
    // The entity leaves the engine before its object is pooled or destroyed, so the engine does
    // not keep an entity whose object is gone.
    if (auto* entity = object.GetComponent<Kelmont::KelEntity>(); entity != nullptr && entity->IsAddedToEngine())
        Kelmont::KelEngine::RemoveEntity(*entity);
    if (auto* poolable = object.GetComponent<Kelmont::KelPoolable>(); poolable != nullptr && poolable->Pool() != nullptr) {
        poolable->ReturnToPool();
    } else {
        Platform::Destroy(&object);
    }
}

void DropSystem::Deinitialize() {
    // Whatever the droppers still hold is not thrown.
    if (_droppers)
        _droppers->Walk([](DropperNode& aNode) { Retire(aNode); });
}

void DropSystem::Describe(Platform::TypeBuilder<DropSystem>& aType) {
    aType.Field("ThingsDB", &DropSystem::ThingsDB).Inject();
    aType.Field("Game", &DropSystem::Game).Inject();
}

} // namespace Vexmire
