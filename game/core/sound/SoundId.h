/*
 * Names the sound slots and supplies the name table that reflection uses for them. SoundPreset
 * compares these values with the `kind` of its rows, so an id has an effect only where a table has
 * a row for it. An id without a row is no error: GetSound returns false and nothing plays. The
 * numbers and the name table are kept by hand in two places and have to agree.
 */
#pragma once
#include <cstdint>

#include "platform/core/EnumInfo.h"

namespace Vexmire {

/// The sound slots an object plays by id; a `SoundPreset` maps each to a pooled sound template.
enum class SoundId : int32_t {
    // Default of SoundItem::kind. The lookup does not treat it as "no sound": a row left at the
    // default matches a request for None.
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
    // Slots that share a name with HapticId have other numbers there: Explosion is 10 here and 4
    // there, Kill 12 and 6, Pickup 14 and 3. The two must not be cast into each other; the scoped
    // enums prevent an implicit mix.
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
    HealOnce = 22,
    NotEnoughMoney = 23,
    // The six Ambient values run without a gap, so AmbientN is 23 + N: Ambient1 is 24 and Ambient6
    // is 29. A value put between them would break that.
    Ambient1 = 24,
    Ambient2 = 25,
    Ambient3 = 26,
    Ambient4 = 27,
    Ambient5 = 28,
    Ambient6 = 29,
    Enter = 30,
    Exit = 31,
    // Highest value in use; the values run from 0 without gaps, so the next free one is 33. The
    // language accepts two enumerators with the same number, and GetSound could then not tell them
    // apart.
    Activate = 32,
};

inline const Platform::EnumInfo& DescribeEnum(SoundId) {
    // A function-local static: built once, on the first call, and returned by reference from then
    // on. The compiler does not notice an enumerator that is absent from this table, so add new
    // slots here as well.
    static const auto info = Platform::EnumInfo::Make<SoundId>("SoundId", {{"None", SoundId::None},
                                                                           {"ImpactBullet", SoundId::ImpactBullet},
                                                                           {"ImpactMelee", SoundId::ImpactMelee},
                                                                           {"ImpactAlternate", SoundId::ImpactAlternate},
                                                                           {"AttackPrimary", SoundId::AttackPrimary},
                                                                           {"AttackSecondary", SoundId::AttackSecondary},
                                                                           {"ActionPrimary", SoundId::ActionPrimary},
                                                                           {"ActionSecondary", SoundId::ActionSecondary},
                                                                           {"LevelUp", SoundId::LevelUp},
                                                                           {"Headshot", SoundId::Headshot},
                                                                           {"Explosion", SoundId::Explosion},
                                                                           {"StateChanged", SoundId::StateChanged},
                                                                           {"Kill", SoundId::Kill},
                                                                           {"Revive", SoundId::Revive},
                                                                           {"Pickup", SoundId::Pickup},
                                                                           {"Step", SoundId::Step},
                                                                           {"Jump", SoundId::Jump},
                                                                           {"Landing", SoundId::Landing},
                                                                           {"BulletCase", SoundId::BulletCase},
                                                                           {"WeaponMagazine", SoundId::WeaponMagazine},
                                                                           {"WeaponReload", SoundId::WeaponReload},
                                                                           {"WeaponMisfire", SoundId::WeaponMisfire},
                                                                           {"HealOnce", SoundId::HealOnce},
                                                                           {"NotEnoughMoney", SoundId::NotEnoughMoney},
                                                                           {"Ambient1", SoundId::Ambient1},
                                                                           {"Ambient2", SoundId::Ambient2},
                                                                           {"Ambient3", SoundId::Ambient3},
                                                                           {"Ambient4", SoundId::Ambient4},
                                                                           {"Ambient5", SoundId::Ambient5},
                                                                           {"Ambient6", SoundId::Ambient6},
                                                                           {"Enter", SoundId::Enter},
                                                                           {"Exit", SoundId::Exit},
                                                                           {"Activate", SoundId::Activate}});
    return info;
}

} // namespace Vexmire
