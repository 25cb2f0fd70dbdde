/*
 * Defines the ids by which effect rows are looked up, and a table that pairs each id with its text
 * name. `EffectItem` holds an id as a field and `EffectPreset` finds a row by comparing ids for
 * equality, so their numeric order plays no part in that lookup. The enum and the table are
 * separate lists that have to be kept in step: a new id has no name until it gets an entry in the
 * table too.
 */
#pragma once
#include <cstdint>

#include "platform/core/EnumInfo.h"

namespace Vexmire {

/// The visual-effect slots an object plays by id (the sound slots up to `HealOnce`); an `EffectPreset` maps each to a pooled effect.
enum class EffectId : int32_t {
    // The id of an `EffectItem` that was given no other. `EffectPreset::GetEffect` does not treat
    // it specially, so looking up `None` matches such a row and yields its template if it has one.
    None = 0,
    ImpactBullet = 1,
    ImpactMelee = 2,
    ImpactAlternate = 3,
    AttackPrimary = 4,
    AttackSecondary = 5,
    ActionPrimary = 6,
    ActionSecondary = 7,
    LevelUp = 8,
    Headshot = 9,
    Explosion = 10,
    StateChanged = 11,
    Kill = 12,
    Revive = 13,
    Pickup = 14,
    Step = 15,
    Jump = 16,
    Landing = 17,
    BulletCase = 18,
    WeaponMagazine = 19,
    WeaponReload = 20,
    WeaponMisfire = 21,
    // The values run from 0 to 22 without gaps, which makes 23 the next free one. Each is written
    // out, so inserting or moving a line does not renumber the others.
    HealOnce = 22,
};

// The argument's value is ignored; its type alone selects this overload among the `DescribeEnum`
// functions of other enums. Being inline, it can be included in many source files that all share
// one table.
inline const Platform::EnumInfo& DescribeEnum(EffectId) {
    // Built on the first call and reused afterwards; the returned reference stays valid because
    // the table has static storage.
    static const auto info = Platform::EnumInfo::Make<EffectId>("EffectId", {{"None", EffectId::None},
                                                                             {"ImpactBullet", EffectId::ImpactBullet},
                                                                             {"ImpactMelee", EffectId::ImpactMelee},
                                                                             {"ImpactAlternate", EffectId::ImpactAlternate},
                                                                             {"AttackPrimary", EffectId::AttackPrimary},
                                                                             {"AttackSecondary", EffectId::AttackSecondary},
                                                                             {"ActionPrimary", EffectId::ActionPrimary},
                                                                             {"ActionSecondary", EffectId::ActionSecondary},
                                                                             {"LevelUp", EffectId::LevelUp},
                                                                             {"Headshot", EffectId::Headshot},
                                                                             {"Explosion", EffectId::Explosion},
                                                                             {"StateChanged", EffectId::StateChanged},
                                                                             {"Kill", EffectId::Kill},
                                                                             {"Revive", EffectId::Revive},
                                                                             {"Pickup", EffectId::Pickup},
                                                                             {"Step", EffectId::Step},
                                                                             {"Jump", EffectId::Jump},
                                                                             {"Landing", EffectId::Landing},
                                                                             {"BulletCase", EffectId::BulletCase},
                                                                             {"WeaponMagazine", EffectId::WeaponMagazine},
                                                                             {"WeaponReload", EffectId::WeaponReload},
                                                                             {"WeaponMisfire", EffectId::WeaponMisfire},
                                                                             {"HealOnce", EffectId::HealOnce}});
    return info;
}

} // namespace Vexmire
