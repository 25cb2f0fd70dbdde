/*
 * Defines the numbers and text names for challenge goals, the per-level statistics behind them and
 * the pictures used for pick-ups. A ChallengeItem holds one value of each enum side by side, so
 * the link between goal, statistic and picture is made in data. The numbering of goals and
 * statistics agrees in places and differs in others, so casting one to the other gives wrong
 * pairs. Each enum has its own DescribeEnum overload, chosen by argument type, which builds its
 * name table once and hands out a reference to it.
 */
#pragma once
#include <cstdint>

#include "platform/core/EnumInfo.h"

namespace Vexmire {

/// The goals of a level's challenges.
enum class ChallengeId : int32_t {
    // Zero is a real goal, and it is also the default in ChallengeItem. An item whose goal was
    // never set therefore reads as FindWeapon.
    FindWeapon = 0,
    // Goal 1 shows why a cast to ChallengeStatId fails: there 1 is FoundWeapon, and
    // KillZombieByMelee is 2.
    KillZombieByMeleeAttack = 1,
    KillRobotsByMeleeAttack = 2,
    KillSkeletonsByMeleeAttack = 3,
    CollectBags = 4,
    FinishStageLessThanTime = 5,
    CollectMoney = 6,
    CollectZombieHeads = 7,
    CollectRobotHeads = 8,
    CollectSkeletonHeads = 9,
    BuyNewWeapon = 10,
    BlowUpEnemies = 11,
    FinishByFireLessThanShots = 12,
    DestroyBarrels = 13,
    DestroyBoxes = 14,
    BlowEnemiesAtOnce = 15,
    OpenChests = 16,
};

// Only the argument's type matters, so any ChallengeId value can be passed to reach the table. A
// new goal needs a pair here as well as an enumerator above, since the compiler doesn't compare
// the two lists.
inline const Platform::EnumInfo& DescribeEnum(ChallengeId) {
    // A function-local static is built on first use, which avoids depending on the order in which
    // globals of different source files are initialised.
    static const auto info =
        Platform::EnumInfo::Make<ChallengeId>("ChallengeId", {
                                                                 {"FindWeapon", ChallengeId::FindWeapon},
                                                                 {"KillZombieByMeleeAttack", ChallengeId::KillZombieByMeleeAttack},
                                                                 {"KillRobotsByMeleeAttack", ChallengeId::KillRobotsByMeleeAttack},
                                                                 {"KillSkeletonsByMeleeAttack", ChallengeId::KillSkeletonsByMeleeAttack},
                                                                 {"CollectBags", ChallengeId::CollectBags},
                                                                 {"FinishStageLessThanTime", ChallengeId::FinishStageLessThanTime},
                                                                 {"CollectMoney", ChallengeId::CollectMoney},
                                                                 {"CollectZombieHeads", ChallengeId::CollectZombieHeads},
                                                                 {"CollectRobotHeads", ChallengeId::CollectRobotHeads},
                                                                 {"CollectSkeletonHeads", ChallengeId::CollectSkeletonHeads},
                                                                 {"BuyNewWeapon", ChallengeId::BuyNewWeapon},
                                                                 {"BlowUpEnemies", ChallengeId::BlowUpEnemies},
                                                                 {"FinishByFireLessThanShots", ChallengeId::FinishByFireLessThanShots},
                                                                 {"DestroyBarrels", ChallengeId::DestroyBarrels},
                                                                 {"DestroyBoxes", ChallengeId::DestroyBoxes},
                                                                 {"BlowEnemiesAtOnce", ChallengeId::BlowEnemiesAtOnce},
                                                                 {"OpenChests", ChallengeId::OpenChests},
                                                             });
    return info;
}

/// The per-level statistics challenges watch.
enum class ChallengeStatId : int32_t {
    // Zero means no statistic and is the default in ChallengeItem, so an item left at its defaults
    // names a goal, FindWeapon, but no statistic.
    None = 0,
    FoundWeapon = 1,
    KillZombieByMelee = 2,
    KillRobotByMelee = 3,
    CollectBag = 4,
    FinishStageLessThanTime = 5,
    CollectMoney = 6,
    CollectZombieHead = 7,
    CollectRobotHead = 8,
    CollectSkeletonHead = 9,
    BuyNewWeapon = 10,
    BlowUpEnemie = 11,
    // From here the order departs from ChallengeId: the at-once statistic is 12 while its goal is
    // 15, which moves the bullets, barrel and box statistics to 13, 14 and 15 against goals 12, 13
    // and 14. The two lists meet again at 16 with the chests.
    BlowUpEnemiesAtOnce = 12,
    FinishStageLessThanBullets = 13,
    DestroyBarrel = 14,
    DestroyBox = 15,
    OpenChest = 16,
    // Values 17 to 19 lie past the last ChallengeId, 16, so these statistics have no goal of the
    // same number.
    KillEnemy = 17,
    SpawnEnemy = 18,
    FoundSecret = 19,
};

// The overload for statistics is needed even where names match: "CollectMoney" appears in both
// tables, and so do "BuyNewWeapon" and "FinishStageLessThanTime". A name can be resolved only
// together with its enum type.
inline const Platform::EnumInfo& DescribeEnum(ChallengeStatId) {
    static const auto info = Platform::EnumInfo::Make<ChallengeStatId>(
        "ChallengeStatId", {
                               {"None", ChallengeStatId::None},
                               {"FoundWeapon", ChallengeStatId::FoundWeapon},
                               {"KillZombieByMelee", ChallengeStatId::KillZombieByMelee},
                               {"KillRobotByMelee", ChallengeStatId::KillRobotByMelee},
                               {"CollectBag", ChallengeStatId::CollectBag},
                               {"FinishStageLessThanTime", ChallengeStatId::FinishStageLessThanTime},
                               {"CollectMoney", ChallengeStatId::CollectMoney},
                               {"CollectZombieHead", ChallengeStatId::CollectZombieHead},
                               {"CollectRobotHead", ChallengeStatId::CollectRobotHead},
                               {"CollectSkeletonHead", ChallengeStatId::CollectSkeletonHead},
                               {"BuyNewWeapon", ChallengeStatId::BuyNewWeapon},
                               {"BlowUpEnemie", ChallengeStatId::BlowUpEnemie},
                               {"BlowUpEnemiesAtOnce", ChallengeStatId::BlowUpEnemiesAtOnce},
                               {"FinishStageLessThanBullets", ChallengeStatId::FinishStageLessThanBullets},
                               {"DestroyBarrel", ChallengeStatId::DestroyBarrel},
                               {"DestroyBox", ChallengeStatId::DestroyBox},
                               {"OpenChest", ChallengeStatId::OpenChest},
                               {"KillEnemy", ChallengeStatId::KillEnemy},
                               {"SpawnEnemy", ChallengeStatId::SpawnEnemy},
                               {"FoundSecret", ChallengeStatId::FoundSecret},
                           });
    return info;
}

/// The picture that flies to the HUD when a challenge counts a pick-up.
enum class FlyingThingKing : int32_t {
    // None and Default are different values: None is what a ChallengeItem starts with, while
    // Default has to be chosen explicitly.
    None = 0,
    Default = 1,
    ZombieHead = 2,
    RobotHead = 3,
    SkeletonHead = 4,
    Bag = 5,
};

// Follows the same pattern as the other two overloads, with its own static table. The numbers have
// no tie to the statistics: Bag is 5 here, while CollectBag is 4.
inline const Platform::EnumInfo& DescribeEnum(FlyingThingKing) {
    static const auto info =
        Platform::EnumInfo::Make<FlyingThingKing>("FlyingThingKing", {
                                                                         {"None", FlyingThingKing::None},
                                                                         {"Default", FlyingThingKing::Default},
                                                                         {"ZombieHead", FlyingThingKing::ZombieHead},
                                                                         {"RobotHead", FlyingThingKing::RobotHead},
                                                                         {"SkeletonHead", FlyingThingKing::SkeletonHead},
                                                                         {"Bag", FlyingThingKing::Bag},
                                                                     });
    return info;
}

} // namespace Vexmire
