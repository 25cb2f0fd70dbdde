/*
 * Answers lookups over the preset list held by the asset. The Get overloads each hand a condition
 * to First, which walks the list in order and skips empty entries; the ammunition lookups narrow
 * down to the kind-pair Get. The two collecting queries walk the list themselves with the same
 * null check. Nothing is indexed, so each lookup costs a scan, and list order decides between
 * several matches.
 */
#include "game/core/data/ThingsDB.h"

PLATFORM_REGISTER_TYPE(Vexmire::ThingsDB)

namespace Vexmire {

ThingsDB::ThingPtr ThingsDB::Get(std::string_view aName) const {
    // Without this check an empty name would match a preset whose own name is empty.
    if (aName.empty()) {
        return nullptr;
    }
    return First([aName](const ThingPreset& aThing) { return aThing.GetName() == aName; });
}

ThingsDB::ThingPtr ThingsDB::Get(const ThingPreset* aPreset) const {
    if (aPreset == nullptr) {
        return nullptr;
    }
    // Compares addresses, not contents, so an equal copy is not found. A hit turns the caller's
    // raw pointer into the shared one held by the list.
    return First([aPreset](const ThingPreset& aThing) { return &aThing == aPreset; });
}

ThingsDB::ThingPtr ThingsDB::Get(ThingKind aKind, ConsumableKind aConsumable) const {
    return First([=](const ThingPreset& aThing) { return aThing.kind == aKind && aThing.consumable.kind == aConsumable; });
}

ThingsDB::ThingPtr ThingsDB::GetAmmoBy(ConsumableKind aConsumable) const { return Get(ThingKind::Ammo, aConsumable); }

ThingsDB::ThingPtr ThingsDB::GetAmmoBy(const ThingPreset* aWeapon) const {
    if (aWeapon == nullptr) {
        return nullptr;
    }
    // Goes from weapon to ammunition by value: the weapon's ammoKind is matched against the
    // consumable kind of the Ammo entries.
    return GetAmmoBy(aWeapon->fireWeapon.ammoKind);
}

void ThingsDB::SelectThingsBy(ThingKind aKind, std::vector<ThingPtr>& aTarget) const {
    for (const ThingPtr& thing : things) {
        // Empty entries have to be tested here because this walk does not go through First.
        if (thing != nullptr && thing->kind == aKind) {
            aTarget.push_back(thing);
        }
    }
}

std::vector<ThingsDB::ThingPtr> ThingsDB::GetByCategory(ThingCategory aCategory) const {
    std::vector<ThingPtr> result;
    for (const ThingPtr& thing : things) {
        if (thing != nullptr && thing->category == aCategory) {
            result.push_back(thing);
        }
    }
    return result;
}

void ThingsDB::Describe(Platform::TypeBuilder<ThingsDB>& aType) {
    aType.Base<Platform::Asset>();
    aType.Field("things", &ThingsDB::things).Serialized();
}

} // namespace Vexmire
