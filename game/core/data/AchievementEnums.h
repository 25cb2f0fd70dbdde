/*
 * Gives achievements and the statistics they watch fixed numbers, and pairs each number with a
 * text name through an overload of DescribeEnum. The two enums are numbered independently, so an
 * achievement is tied to its statistic by the data that names both and not by equal values:
 * Butcher and EliminateZombie are both 1, while StarMaster is 11 and AchieveStar 13. The name
 * tables are written by hand beside the enums, so a new enumerator needs a line in both places.
 */
#pragma once
#include <cstdint>

#include "platform/core/EnumInfo.h"

namespace Vexmire {

/// The achievements. Values are stored in saves and data files: never renumber them.
enum class AchievementId : int32_t {
    // Zero is a real achievement here, as there is no None value. A default-constructed
    // AchievementPreset therefore already carries SecondBlood, and an unset id can't be told from
    // a chosen one.
    SecondBlood = 0,
    Butcher = 1,
    TasteOfIron = 2,
    IronMan = 3,
    BigMoney = 4,
    SilentKiller = 5,
    Bomberman = 6,
    UndeadKiller = 7,
    TreasureHunter = 8,
    Careful = 9,
    FirstChapter = 10,
    StarMaster = 11,
    CuriousNose = 12,
    // The values run from 0 to 13 without gaps, so a new achievement can take 14 and leave stored
    // numbers with their meaning.
    HolyBot = 13,
};

// The parameter has no name because its value is ignored: its type alone picks the overload, so
// any AchievementId gives the same table. Standing in the enum's own namespace lets
// argument-dependent lookup find the function from code outside Vexmire, and inline lets several
// source files include this header.
inline const Platform::EnumInfo& DescribeEnum(AchievementId) {
    // The table is built on the first call and shared by later ones; C++ makes this initialisation
    // happen once even if threads arrive together. A missing pair would still compile, so the list
    // has to be checked against the enum by hand.
    static const auto info = Platform::EnumInfo::Make<AchievementId>("AchievementId", {
                                                                                          {"SecondBlood", AchievementId::SecondBlood},
                                                                                          {"Butcher", AchievementId::Butcher},
                                                                                          {"TasteOfIron", AchievementId::TasteOfIron},
                                                                                          {"IronMan", AchievementId::IronMan},
                                                                                          {"BigMoney", AchievementId::BigMoney},
                                                                                          {"SilentKiller", AchievementId::SilentKiller},
                                                                                          {"Bomberman", AchievementId::Bomberman},
                                                                                          {"UndeadKiller", AchievementId::UndeadKiller},
                                                                                          {"TreasureHunter", AchievementId::TreasureHunter},
                                                                                          {"Careful", AchievementId::Careful},
                                                                                          {"FirstChapter", AchievementId::FirstChapter},
                                                                                          {"StarMaster", AchievementId::StarMaster},
                                                                                          {"CuriousNose", AchievementId::CuriousNose},
                                                                                          {"HolyBot", AchievementId::HolyBot},
                                                                                      });
    // Returning a reference is sound because the static table outlives the call.
    return info;
}

/// The lifetime statistics achievements watch. Values are stored in saves and data files: never renumber them.
enum class StatId : int32_t {
    // Unlike AchievementId, this enum keeps zero for no statistic, and that is what a new
    // AchievementPreset starts with.
    None = 0,
    EliminateZombie = 1,
    EliminateRobot = 2,
    EliminateSkeleton = 3,
    EliminateBox = 4,
    EliminateBarrel = 5,
    EliminateBag = 6,
    Cash = 7,
    SilentDeath = 8,
    BlowupEnemy = 9,
    SecretFound = 10,
    WithoutDamage = 11,
    DragonBossDefated = 12,
    AchieveStar = 13,
    Revive = 14,
    Headshot = 15,
};

// Works like the AchievementId overload but owns a separate table. The text in each pair repeats
// the enumerator's spelling, so renaming an enumerator means deciding whether its text changes
// too.
inline const Platform::EnumInfo& DescribeEnum(StatId) {
    static const auto info = Platform::EnumInfo::Make<StatId>("StatId", {
                                                                            {"None", StatId::None},
                                                                            {"EliminateZombie", StatId::EliminateZombie},
                                                                            {"EliminateRobot", StatId::EliminateRobot},
                                                                            {"EliminateSkeleton", StatId::EliminateSkeleton},
                                                                            {"EliminateBox", StatId::EliminateBox},
                                                                            {"EliminateBarrel", StatId::EliminateBarrel},
                                                                            {"EliminateBag", StatId::EliminateBag},
                                                                            {"Cash", StatId::Cash},
                                                                            {"SilentDeath", StatId::SilentDeath},
                                                                            {"BlowupEnemy", StatId::BlowupEnemy},
                                                                            {"SecretFound", StatId::SecretFound},
                                                                            {"WithoutDamage", StatId::WithoutDamage},
                                                                            {"DragonBossDefated", StatId::DragonBossDefated},
                                                                            {"AchieveStar", StatId::AchieveStar},
                                                                            {"Revive", StatId::Revive},
                                                                            {"Headshot", StatId::Headshot},
                                                                        });
    return info;
}

} // namespace Vexmire
