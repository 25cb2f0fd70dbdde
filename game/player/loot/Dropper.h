#pragma once
#include <memory>
#include <vector>

#include "game/player/items/Inventory.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class Transform;
}
namespace Kelmont {
class KelEntity;
}

namespace Vexmire {

class ThingPreset;

/// The pooled object (pool "dropper") that throws an inventory's things into the level, one entry
/// per interval of the inventory beside it (`DropSystem` does the throwing). Before that, the
/// entries of each selection group (Alpha, Beta, Gamma) are thinned to one weighted-random entry,
/// which then always drops. `Drop` throws one entry on its own (the hero's swap and death).
class Dropper : public Platform::SceneComponent {
public:
    enum class AngleKind : int32_t { None = 0, Up = 1, UpLeft = 2, UpRight = 3 };

    /// A throw angle of the designer's table: `angle` plus a random offset in `angleRnd` (x to y).
    struct AngleItem {
        AngleKind kind = AngleKind::None;
        float angle = 90.0f; // degrees
        Platform::Vec2 angleRnd;
        static void Describe(Platform::TypeBuilder<AngleItem>& aType);
    };

    /// Drops' draws (chances, groups, places, throws, supply chests) come from this stream.
    static constexpr const char* kRandomStream = "Loot";
    static constexpr float kDefaultAngle = 90.0f;       // degrees, without a table row of the kind
    static constexpr float kDefaultAngleSpread = 25.0f; // ± degrees around it
    static constexpr float kPlaceSpread = 0.1f;         // ± offset of a thrown thing's place

    std::vector<AngleItem> angles;
    float Delay = 0.0f; // seconds to the next drop

    /// Replaces its inventory with clones of aSource's entries. Returns the dropper.
    Dropper& CopyFrom(const Inventory& aSource);
    /// Keeps one weighted-random entry of group Alpha, then Beta, then Gamma. Returns the dropper.
    Dropper& SelectThings();
    Dropper& FollowTo(Platform::Transform* aTarget);
    Dropper& Unfollow() { return FollowTo(nullptr); }
    [[nodiscard]] Platform::Transform* FollowTransform() const { return _followTarget.Get(); }
    [[nodiscard]] bool IsFollow() const { return _followTarget.Get() != nullptr; }

    /// The table's first angle of that kind with its random offset; 90 ± 25 without one.
    [[nodiscard]] float GetAngleDeg(AngleKind aKind) const;
    /// Throws a fresh aThing (a gun full) from its pool near aPosition; nullptr with a warning when
    /// the thing's template has no pool.
    Kelmont::KelEntity* DropThing(const std::shared_ptr<ThingPreset>& aThing, const Platform::Vec3& aPosition, AngleKind aKind);
    Kelmont::KelEntity* DropThing(const Inventory::Item& aItem, const Platform::Vec3& aPosition, AngleKind aKind);

    /// Throws aItem's thing at aAngle degrees; a gun keeps aItem's magazine. With aDisableCollect it
    /// falls as scenery that cannot be picked up. nullptr with a warning when the thing's template
    /// has no pool.
    static Kelmont::KelEntity* Drop(const Inventory::Item& aItem, const Platform::Vec3& aPosition, float aAngle, bool aDisableCollect);

    /// The inventory beside it (taken when the object wakes).
    [[nodiscard]] Inventory* GetInventory() const { return _inventory.Get(); }

    void OnWake() override;

    static void Describe(Platform::TypeBuilder<Dropper>& aType);

private:
    void SelectItemsFrom(ThingGroup aGroup);

    Platform::Ref<Inventory> _inventory;
    Platform::Ref<Platform::Transform> _followTarget;
    std::vector<Inventory::ItemPtr> _selectedItems;
};

inline const Platform::EnumInfo& DescribeEnum(Dropper::AngleKind) {
    static const auto info = Platform::EnumInfo::Make<Dropper::AngleKind>("DropperAngleKind", {
                                                                                                  {"None", Dropper::AngleKind::None},
                                                                                                  {"Up", Dropper::AngleKind::Up},
                                                                                                  {"UpLeft", Dropper::AngleKind::UpLeft},
                                                                                                  {"UpRight", Dropper::AngleKind::UpRight},
                                                                                              });
    return info;
}

} // namespace Vexmire
