#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "game/core/data/ThingEnums.h"
#include "game/core/data/ThingPreset.h"
#include "platform/assets/Asset.h"
#include "platform/core/TypeInfo.h"

namespace Vexmire {

/// The database of every thing: a data asset ("Data/Things/things_database") listing the thing
/// presets in order. Every query returns the first match in that order. Returned pointers are
/// shared with the asset cache and stay valid while held.
class ThingsDB : public Platform::Asset {
public:
    using ThingPtr = std::shared_ptr<ThingPreset>;

    std::vector<ThingPtr> things; // empty entries (a reference that did not load) are skipped

    /// The first thing whose asset name equals aName exactly; null when none (also for "").
    [[nodiscard]] ThingPtr Get(std::string_view aName) const;
    /// The first entry that is that very asset; null when it is not listed.
    [[nodiscard]] ThingPtr Get(const ThingPreset* aPreset) const;
    /// The first thing of that kind whose consumable is of that kind.
    [[nodiscard]] ThingPtr Get(ThingKind aKind, ConsumableKind aConsumable) const;
    /// The first `Ammo` thing whose consumable is of that kind.
    [[nodiscard]] ThingPtr GetAmmoBy(ConsumableKind aConsumable) const;
    /// The first `Ammo` thing that loads aWeapon (its consumable kind is the weapon's ammunition
    /// kind); null for a null weapon.
    [[nodiscard]] ThingPtr GetAmmoBy(const ThingPreset* aWeapon) const;
    /// Appends every thing of that kind to aTarget, in order, without clearing it.
    void SelectThingsBy(ThingKind aKind, std::vector<ThingPtr>& aTarget) const;
    /// Every thing of that category, in order.
    [[nodiscard]] std::vector<ThingPtr> GetByCategory(ThingCategory aCategory) const;

    static void Describe(Platform::TypeBuilder<ThingsDB>& aType);

private:
    template <class P>
    [[nodiscard]] ThingPtr First(P aPredicate) const {
        for (const ThingPtr& thing : things) {
            if (thing != nullptr && aPredicate(*thing)) {
                return thing;
            }
        }
        return nullptr;
    }
};

} // namespace Vexmire
