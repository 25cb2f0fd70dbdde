/*
 * Prepares a dropper's inventory and throws single things as pooled pick-ups. CopyFrom fills the
 * inventory and SelectThings then thins it, so they are called in that order and before dropping
 * begins. Both DropThing and Drop go through TakePickup, set the pick-up's state, and finish in
 * Throw, which gives it motion and adds its entity to the engine. Pick-ups are reused, so the
 * state an earlier throw may have left has to be written again each time.
 */
#include "game/player/loot/Dropper.h"

#include <cmath>
#include <numbers>
#include <string>

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/effects/KelActor.h"
#include "framework/log/K.h"
#include "framework/pools/KelPool.h"
#include "framework/utils/KelRandom.h"
#include "game/core/data/ThingPreset.h"
#include "game/player/loot/Collectable.h"
#include "game/player/loot/Magnetable.h"
#include "platform/assets/Template.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/Body2DComponent.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

PLATFORM_REGISTER_TYPE(Vexmire::Dropper)

namespace Vexmire {

namespace {

constexpr const char* kSender = "Dropper";

// The pick-up object of aThing from its pool near aPosition; nullptr with a warning when the
// thing names no template or its template has no pool.
Platform::SceneObject* TakePickup(const std::shared_ptr<ThingPreset>& aThing, const Platform::Vec3& aPosition) {
    const ThingPreset& thing = *aThing;
    const std::shared_ptr<Platform::Template>& prefab = thing.playroom.prefab;
    Platform::SceneObject* object = nullptr;
    if (prefab != nullptr) {
        // For x = 2 the pick-up appears between 1.9 and 2.1, so things thrown from one spot do not
        // lie exactly on each other. The z of aPosition is ignored and 0 used.
        const Platform::Vec3 at{aPosition.x + Kelmont::KelRandom::Range(-Dropper::kPlaceSpread, Dropper::kPlaceSpread),
                                aPosition.y + Kelmont::KelRandom::Range(-Dropper::kPlaceSpread, Dropper::kPlaceSpread), 0.0f};
        // The pool is found by the name of the template's root object, so renaming that object
        // without its pool breaks the drop.
        object = Kelmont::KelPool::Get(prefab->Root().GetName(), at);
    }
    if (object == nullptr) {
        Kelmont::K::Warning("Can't find the object in the Pool for `" + thing.GetName() + "` thing!", kSender);
        return nullptr;
    }
    // A pick-up template cannot name its thing (the thing names the template): the drop tells it.
    if (auto* collectable = object->GetComponent<Collectable>())
        collectable->preset = aThing;
    return object;
}

// Gives the pick-up its throw and its start, then adds its entity to the engine.
Kelmont::KelEntity* Throw(Platform::SceneObject& aObject, const ThingPreset& aThing, float aAngle) {
    const ThingPreset::Playroom& room = aThing.playroom;
    if (auto* body = aObject.GetComponent<Platform::Body2DComponent>()) {
        const float rad = aAngle * std::numbers::pi_v<float> / 180.0f;
        const float force = room.dropForce + Kelmont::KelRandom::Randomness(room.randomnessForce);
        // Setting the velocity replaces any speed left from earlier use. At 90 degrees and force 5
        // it is about (0, 5), straight up; at 0 degrees it is (5, 0), to the right.
        body->Body().SetVelocity({std::cos(rad) * force, std::sin(rad) * force});
        body->Body().AddTorque(room.dropTorque + Kelmont::KelRandom::Randomness(room.randomnessTorque));
    }
    // Comes before AddEntity, so the pick-up is started before systems can meet it as a node.
    if (auto* magnetable = aObject.GetComponent<Magnetable>())
        magnetable->Spawn();
    auto* entity = aObject.GetComponent<Kelmont::KelEntity>();
    if (entity != nullptr)
        Kelmont::KelEngine::AddEntity(*entity);
    // Null here means the pick-up has no entity, not that the throw failed: the object is already
    // in motion.
    return entity;
}

} // namespace

void Dropper::AngleItem::Describe(Platform::TypeBuilder<AngleItem>& aType) {
    aType.Name("DropperAngleItem");
    aType.Field("kind", &AngleItem::kind).Serialized();
    aType.Field("angle", &AngleItem::angle).Serialized();
    aType.Field("angleRnd", &AngleItem::angleRnd).Serialized();
}

// Looked up once, so CopyFrom and SelectThings have an inventory to work on only after the object
// has woken.
void Dropper::OnWake() { _inventory = GetSceneObject().GetComponent<Inventory>(); }

Dropper& Dropper::CopyFrom(const Inventory& aSource) {
    if (Inventory* own = _inventory.Get()) {
        own->CopyFrom(aSource);
    } else {
        Kelmont::K::Warning("`" + GetName() + "` has no inventory to copy into.", kSender);
    }
    return *this;
}

Dropper& Dropper::SelectThings() {
    // Held until the method returns, so the draws inside SelectItemsFrom come from this stream
    // too.
    const Kelmont::KelStreamDraws draws(kRandomStream);
    SelectItemsFrom(ThingGroup::Alpha);
    SelectItemsFrom(ThingGroup::Beta);
    SelectItemsFrom(ThingGroup::Gamma);
    return *this;
}

void Dropper::SelectItemsFrom(ThingGroup aGroup) {
    Inventory* inventory = _inventory.Get();
    if (inventory == nullptr)
        return;
    _selectedItems.clear();
    float total = 0.0f;
    for (const Inventory::ItemPtr& item : inventory->Items()) {
        if (item != nullptr && item->group == aGroup) {
            _selectedItems.push_back(item);
            total += item->chance;
        }
    }
    if (_selectedItems.empty())
        return;
    const float r = Kelmont::KelRandom::Range(0.0f, total);
    Inventory::ItemPtr picked;
    float s = 0.0f;
    for (const Inventory::ItemPtr& item : _selectedItems) {
        // Both ends count as inside, so when all chances are 0, r is 0 and the first entry is
        // picked.
        if (s <= r && s + item->chance >= r) {
            picked = item;
            break;
        }
        s += item->chance;
    }
    if (picked == nullptr) // rounding at the very end of the range
        picked = _selectedItems.back();
    // Written only after the weights were used. The entry is shared with the inventory, so the
    // roll in DropSystem sees this 1 and passes.
    picked->chance = 1.0f;
    Kelmont::K::Editor::Log("Select to drop: " + (picked->preset ? picked->preset->GetName() : std::string("none")) + ", chance: 1",
                            kSender);
    // Walks the separate list because Remove changes the inventory's own. Entries without a preset
    // are passed over here, and DropSystem discards them when their turn comes.
    for (const Inventory::ItemPtr& item : _selectedItems) {
        if (item == picked || item->preset == nullptr)
            continue;
        Kelmont::K::Editor::Log("Removed: " + item->preset->GetName(), kSender);
        inventory->Remove(item->preset, 1);
    }
    // Lets go of the shared entries, so removed ones are not kept alive until the next selection.
    _selectedItems.clear();
}

Dropper& Dropper::FollowTo(Platform::Transform* aTarget) {
    _followTarget = aTarget;
    return *this;
}

// A row with angle 90 and angleRnd (-10, 10) gives 80 to 100 degrees. Later rows of the same kind
// are not reached; without a row the result lies between 65 and 115.
float Dropper::GetAngleDeg(AngleKind aKind) const {
    for (const AngleItem& item : angles) {
        if (item.kind == aKind)
            return item.angle + Kelmont::KelRandom::Range(item.angleRnd.x, item.angleRnd.y);
    }
    return kDefaultAngle + Kelmont::KelRandom::Range(-kDefaultAngleSpread, kDefaultAngleSpread);
}

Kelmont::KelEntity* Dropper::DropThing(const std::shared_ptr<ThingPreset>& aThing, const Platform::Vec3& aPosition, AngleKind aKind) {
    const Kelmont::KelStreamDraws draws(kRandomStream);
    if (aThing == nullptr)
        return nullptr;
    Platform::SceneObject* object = TakePickup(aThing, aPosition);
    if (object == nullptr)
        return nullptr;
    if (auto* collectable = object->GetComponent<Collectable>()) {
        if (aThing->IsGun())
            collectable->MagazineLoad = aThing->fireWeapon.magazineCapacity;
        // The pooled object may last have been thrown by Drop as scenery, and would stay
        // uncollectable without this.
        collectable->DisableCollect = false;
    }
    if (auto* actor = object->GetComponent<Kelmont::KelActor>())
        actor->GotoAndPlay(1);
    return Throw(*object, *aThing, GetAngleDeg(aKind));
}

// Passes on only the preset: the entry's magazine, quantity and chance have no effect, so a gun
// used before comes out full. Drop is the one that keeps the magazine.
Kelmont::KelEntity* Dropper::DropThing(const Inventory::Item& aItem, const Platform::Vec3& aPosition, AngleKind aKind) {
    return DropThing(aItem.preset, aPosition, aKind);
}

// Needs no Dropper object, and takes the angle as given instead of from the table.
Kelmont::KelEntity* Dropper::Drop(const Inventory::Item& aItem, const Platform::Vec3& aPosition, float aAngle, bool aDisableCollect) {
    const Kelmont::KelStreamDraws draws(kRandomStream);
    if (aItem.preset == nullptr)
        return nullptr;
    const ThingPreset& thing = *aItem.preset;
    Platform::SceneObject* object = TakePickup(aItem.preset, aPosition);
    if (object == nullptr)
        return nullptr;
    if (auto* collectable = object->GetComponent<Collectable>()) {
        if (thing.IsGun())
            collectable->MagazineLoad = aItem.magazine;
        collectable->DisableCollect = aDisableCollect;
    }
    if (auto* actor = object->GetComponent<Kelmont::KelActor>()) {
        // Scenery rests on frame 1, while a collectable pick-up plays on from it.
        if (aDisableCollect) {
            actor->GotoAndStop(1);
        } else {
            actor->GotoAndPlay(1);
        }
    }
    return Throw(*object, thing, aAngle);
}

void Dropper::Describe(Platform::TypeBuilder<Dropper>& aType) {
    aType.Base<Platform::SceneComponent>().Name("Dropper");
    // Delay, the follow target and the inventory reference are not serialized; they are set at run
    // time.
    aType.Field("angles", &Dropper::angles).Serialized();
}

} // namespace Vexmire
