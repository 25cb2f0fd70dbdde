/*
 * Defines the integer enums that thing and weapon assets are built from, and pairs each with a
 * table of names. Every enum has a 32-bit underlying type and explicit values, followed by a
 * DescribeEnum overload that builds its Platform::EnumInfo on the first call and returns the same
 * object afterwards. An enum and its table are two separate lists, so an added enumerator has to
 * be entered in both. Some numbers matter beyond storage: ThingPreset::IsGun compares kinds as a
 * range, and ThingPreset::RarityWeight uses a rarity as an array index.
 */
#pragma once
#include <cstdint>

#include "platform/core/EnumInfo.h"

namespace Vexmire {

/// What a thing is. Values are stored in saves and data files: never renumber them.
enum class ThingKind : int32_t {
    // Zero is also what a value-initialised ThingKind holds, and ThingPreset starts both kind and
    // randomKind here.
    Random = 0,
    Trinket = 1,
    Melee = 2,
    // Lower end of the gun range. ThingPreset::IsGun accepts 3 here through 14 at PlasmaGun, so
    // all twelve values must stay guns: SniperRifle, 5, passes, while Melee, 2, falls just below.
    Pistol = 3,
    Shotgun = 4,
    SniperRifle = 5,
    SubmachineGun = 6,
    AssaultRifle = 7,
    BattleRifle = 8,
    MachineGun = 9,
    Flamethrower = 10,
    GrenadeLauncher = 11,
    RocketLauncher = 12,
    EnergyGun = 13,
    // Upper end of the gun range. A new gun kind appended after Money, at 25, would lie outside
    // it, and IsGun would return false for that kind until its test was widened as well.
    PlasmaGun = 14,
    Ammo = 15,
    Explosive = 16,
    Helmet = 17,
    // The enemy variants are kinds of their own, while ThingCategory has a single Helmet, Suit and
    // Boots. Code that compares only the kind has to name both variants to cover all helmets.
    EnemyHelmet = 18,
    Suit = 19,
    EnemySuit = 20,
    Boots = 21,
    EnemyBoots = 22,
    QuestItem = 23,
    // ConsumableKind has a Money too, but it is 16 there and 24 here, so the number cannot be
    // carried from one enum to the other by a cast.
    Money = 24,
};

// The argument is unnamed because only its type counts: it selects this overload, and any
// ThingKind value gives the same table. Standing in the enum's own namespace, the function is also
// found by argument-dependent lookup from code outside Vexmire.
inline const Platform::EnumInfo& DescribeEnum(ThingKind) {
    // A function-local static is initialised once, on the first call, and concurrent first calls
    // wait for it to finish. As the function is inline, all source files that include this header
    // share one table.
    static const auto info = Platform::EnumInfo::Make<ThingKind>("ThingKind", {
                                                                                  {"Random", ThingKind::Random},
                                                                                  {"Trinket", ThingKind::Trinket},
                                                                                  {"Melee", ThingKind::Melee},
                                                                                  {"Pistol", ThingKind::Pistol},
                                                                                  {"Shotgun", ThingKind::Shotgun},
                                                                                  {"SniperRifle", ThingKind::SniperRifle},
                                                                                  {"SubmachineGun", ThingKind::SubmachineGun},
                                                                                  {"AssaultRifle", ThingKind::AssaultRifle},
                                                                                  {"BattleRifle", ThingKind::BattleRifle},
                                                                                  {"MachineGun", ThingKind::MachineGun},
                                                                                  {"Flamethrower", ThingKind::Flamethrower},
                                                                                  {"GrenadeLauncher", ThingKind::GrenadeLauncher},
                                                                                  {"RocketLauncher", ThingKind::RocketLauncher},
                                                                                  {"EnergyGun", ThingKind::EnergyGun},
                                                                                  {"PlasmaGun", ThingKind::PlasmaGun},
                                                                                  {"Ammo", ThingKind::Ammo},
                                                                                  {"Explosive", ThingKind::Explosive},
                                                                                  {"Helmet", ThingKind::Helmet},
                                                                                  {"EnemyHelmet", ThingKind::EnemyHelmet},
                                                                                  {"Suit", ThingKind::Suit},
                                                                                  {"EnemySuit", ThingKind::EnemySuit},
                                                                                  {"Boots", ThingKind::Boots},
                                                                                  {"EnemyBoots", ThingKind::EnemyBoots},
                                                                                  {"QuestItem", ThingKind::QuestItem},
                                                                                  {"Money", ThingKind::Money},
                                                                              });
    // The reference stays valid after the call because the table has static storage duration.
    return info;
}

/// The equipment category of a thing; `Weapon` things go into weapon slots. Values are stored in saves and data files: never renumber them.
enum class ThingCategory : int32_t {
    // The starting value of ThingPreset::category.
    Misc = 0,
    // This does not decide whether a thing is a gun: IsGun looks at the kind alone, so a Melee
    // thing in this category still gives false.
    Weapon = 1,
    // Suit, Helmet, Boots and Explosive are also names in ThingKind, with other numbers: Suit is 2
    // here and 19 there. Casting a category of 2 to ThingKind would give Melee.
    Suit = 2,
    Helmet = 3,
    Boots = 4,
    // ThingKind has no value of this name, so a category cannot be found by matching the names of
    // the two enums.
    Backpack = 5,
    Explosive = 6,
};

// Scoped enums do not convert to one another implicitly, so a ThingCategory argument cannot end up
// at the ThingKind overload even though both share some names.
inline const Platform::EnumInfo& DescribeEnum(ThingCategory) {
    static const auto info = Platform::EnumInfo::Make<ThingCategory>("ThingCategory", {
                                                                                          {"Misc", ThingCategory::Misc},
                                                                                          {"Weapon", ThingCategory::Weapon},
                                                                                          {"Suit", ThingCategory::Suit},
                                                                                          {"Helmet", ThingCategory::Helmet},
                                                                                          {"Boots", ThingCategory::Boots},
                                                                                          {"Backpack", ThingCategory::Backpack},
                                                                                          {"Explosive", ThingCategory::Explosive},
                                                                                      });
    return info;
}

/// Loot groups of the dropper. Values are stored in saves and data files: never renumber them.
enum class ThingGroup : int32_t {
    // Zero is kept apart from the three real groups, so a value-initialised ThingGroup belongs to
    // none of them.
    None = 0,
    Alpha = 1,
    Beta = 2,
    Gamma = 3,
};

// ThingPreset has no field of this type: unlike kind, category and rarity, the group is not part
// of a thing's asset.
inline const Platform::EnumInfo& DescribeEnum(ThingGroup) {
    static const auto info = Platform::EnumInfo::Make<ThingGroup>("ThingGroup", {
                                                                                    {"None", ThingGroup::None},
                                                                                    {"Alpha", ThingGroup::Alpha},
                                                                                    {"Beta", ThingGroup::Beta},
                                                                                    {"Gamma", ThingGroup::Gamma},
                                                                                });
    return info;
}

/// Drop rarity; indexes `ThingPreset::rarityWeights`.
enum class ThingRarity : int32_t {
    // Values start at 0 without gaps because RarityWeight reads the array at this number: Common
    // gets 1.0, Rare 0.35, Epic 0.15 and Legendary 0.01. Exchanging two numbers would exchange
    // their weights. The weights add up to 1.51, so they are relative shares and not
    // probabilities.
    Common = 0,
    Rare = 1,
    Epic = 2,
    // The last valid index of the four-entry array. A fifth rarity at 4 would fail the bound check
    // in RarityWeight and weigh 0 until the array grew with it.
    Legendary = 3,
};

inline const Platform::EnumInfo& DescribeEnum(ThingRarity) {
    static const auto info = Platform::EnumInfo::Make<ThingRarity>("ThingRarity", {
                                                                                      {"Common", ThingRarity::Common},
                                                                                      {"Rare", ThingRarity::Rare},
                                                                                      {"Epic", ThingRarity::Epic},
                                                                                      {"Legendary", ThingRarity::Legendary},
                                                                                  });
    return info;
}

/// What a consumable thing gives: coins or a kind of ammunition. Values are stored in saves and data files: never renumber them.
enum class ConsumableKind : int32_t {
    // The starting value of Consumable::kind and of ammoKind in both FireWeapon and StaticWeapon.
    None = 0,
    // The number only identifies the coin. Its worth comes from Consumable::quantity, so GoldCoin
    // being 3 does not make it equal to three copper coins.
    CopperCoin = 1,
    SilverCoin = 2,
    GoldCoin = 3,
    // From here to PlasmaGunAmmo the order follows the gun kinds, each value one higher: Pistol is
    // 3 and PistolAmmo 4, PlasmaGun is 14 and PlasmaGunAmmo 15. Weapons still store ammoKind as a
    // field of its own, so the pairing is set in the data and not calculated from the kind.
    PistolAmmo = 4,
    ShotgunAmmo = 5,
    SniperRifleAmmo = 6,
    SubmachineGunAmmo = 7,
    AssaultRifleAmmo = 8,
    BattleRifleAmmo = 9,
    MachineGunAmmo = 10,
    FlamethrowerAmmo = 11,
    GrenadeLauncherAmmo = 12,
    RocketLauncherAmmo = 13,
    EnergyGunAmmo = 14,
    PlasmaGunAmmo = 15,
    // Sits after the ammunition and away from the coins at 1 to 3, so a range test over either
    // block leaves it out.
    Money = 16,
};

inline const Platform::EnumInfo& DescribeEnum(ConsumableKind) {
    static const auto info =
        Platform::EnumInfo::Make<ConsumableKind>("ConsumableKind", {
                                                                       {"None", ConsumableKind::None},
                                                                       {"CopperCoin", ConsumableKind::CopperCoin},
                                                                       {"SilverCoin", ConsumableKind::SilverCoin},
                                                                       {"GoldCoin", ConsumableKind::GoldCoin},
                                                                       {"PistolAmmo", ConsumableKind::PistolAmmo},
                                                                       {"ShotgunAmmo", ConsumableKind::ShotgunAmmo},
                                                                       {"SniperRifleAmmo", ConsumableKind::SniperRifleAmmo},
                                                                       {"SubmachineGunAmmo", ConsumableKind::SubmachineGunAmmo},
                                                                       {"AssaultRifleAmmo", ConsumableKind::AssaultRifleAmmo},
                                                                       {"BattleRifleAmmo", ConsumableKind::BattleRifleAmmo},
                                                                       {"MachineGunAmmo", ConsumableKind::MachineGunAmmo},
                                                                       {"FlamethrowerAmmo", ConsumableKind::FlamethrowerAmmo},
                                                                       {"GrenadeLauncherAmmo", ConsumableKind::GrenadeLauncherAmmo},
                                                                       {"RocketLauncherAmmo", ConsumableKind::RocketLauncherAmmo},
                                                                       {"EnergyGunAmmo", ConsumableKind::EnergyGunAmmo},
                                                                       {"PlasmaGunAmmo", ConsumableKind::PlasmaGunAmmo},
                                                                       {"Money", ConsumableKind::Money},
                                                                   });
    return info;
}

/// The software cursors.
enum class CursorId : int32_t {
    // Both cursor fields of ThingPreset, for attacking and for reloading, start here.
    Default = 0,
    Hand = 1,
    SimpleAim = 2,
    // An ordinary choice with no fixed tie to ThingPreset::reloadCursorId, which starts at Default
    // and not at this value.
    Reload = 3,
    // The aim cursors follow neither the order nor the full set of gun kinds: ShotgunAim is 5 and
    // Shotgun 4, yet MachineGunAim is 8 and MachineGun 9. The cursor therefore has to come from
    // the thing's fields, not from arithmetic on its kind.
    UziAim = 4,
    ShotgunAim = 5,
    AssaultRifleAim = 6,
    GrenadeLauncherAim = 7,
    MachineGunAim = 8,
};

inline const Platform::EnumInfo& DescribeEnum(CursorId) {
    static const auto info = Platform::EnumInfo::Make<CursorId>("CursorId", {
                                                                                {"Default", CursorId::Default},
                                                                                {"Hand", CursorId::Hand},
                                                                                {"SimpleAim", CursorId::SimpleAim},
                                                                                {"Reload", CursorId::Reload},
                                                                                {"UziAim", CursorId::UziAim},
                                                                                {"ShotgunAim", CursorId::ShotgunAim},
                                                                                {"AssaultRifleAim", CursorId::AssaultRifleAim},
                                                                                {"GrenadeLauncherAim", CursorId::GrenadeLauncherAim},
                                                                                {"MachineGunAim", CursorId::MachineGunAim},
                                                                            });
    return info;
}

/// How a gun's laser sight is drawn.
enum class LaserAimingKind : int32_t {
    // FireWeapon::laserKind starts here. There is no value for the absence of a laser, so that
    // field alone cannot express it.
    Linear = 0,
    Curve = 1,
};

inline const Platform::EnumInfo& DescribeEnum(LaserAimingKind) {
    static const auto info = Platform::EnumInfo::Make<LaserAimingKind>("LaserAimingKind", {
                                                                                              {"Linear", LaserAimingKind::Linear},
                                                                                              {"Curve", LaserAimingKind::Curve},
                                                                                          });
    return info;
}

/// What an improvement card grants.
enum class ImprovementKind : int32_t {
    // Zero, so a value-initialised ImprovementKind names no improvement.
    None = 0,
    ExtraHeart = 1,
    WeaponBelt = 2,
    ExtraLife = 3,
};

inline const Platform::EnumInfo& DescribeEnum(ImprovementKind) {
    static const auto info = Platform::EnumInfo::Make<ImprovementKind>("ImprovementKind", {
                                                                                              {"None", ImprovementKind::None},
                                                                                              {"ExtraHeart", ImprovementKind::ExtraHeart},
                                                                                              {"WeaponBelt", ImprovementKind::WeaponBelt},
                                                                                              {"ExtraLife", ImprovementKind::ExtraLife},
                                                                                          });
    return info;
}

} // namespace Vexmire
