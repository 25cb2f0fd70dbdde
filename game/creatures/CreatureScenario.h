#pragma once
#include <string>

namespace Vexmire {

/// The world-state atoms of the creatures' planners, by number. Senses write them by number;
/// planner actions reach them by name (`ZombieScenarioTo::String`) through the agent's planner,
/// which numbers atoms in the order of its scenario's condition list. Both meet on one atom only
/// when that list begins with these names in this order.
enum class ZombieScenario : int {
    Alarmed = 0,
    Alive = 1,
    Injured = 2,
    EnemyIsAlive = 3,
    SeeEnemy = 4,
    NearEnemy = 5,
    NearObstacle = 6,
    CanDestroyObstacle = 7,
    PointReached = 8,
    MoveTo = 9,
    CanJump = 10,
    NeedToJump = 11,
    LowerLimitReached = 12,
    UpperLimitReached = 13,
    OnLineOfSight = 14,
    IsReloaded = 15,
    IsFireball = 16,
    IsPukan = 17,
    IsDead = 18,
};

/// The turrets' share of the table: the same names for 0 to 13.
enum class TurretScenario : int {
    Alarmed = 0,
    Alive = 1,
    Injured = 2,
    EnemyIsAlive = 3,
    SeeEnemy = 4,
    NearEnemy = 5,
    NearObstacle = 6,
    CanDestroyObstacle = 7,
    PointReached = 8,
    MoveTo = 9,
    CanJump = 10,
    NeedToJump = 11,
    LowerLimitReached = 12,
    UpperLimitReached = 13,
};

/// Atom names of `ZombieScenario` (19 names).
struct ZombieScenarioTo {
    static constexpr int kCount = 19;
    /// The name of aValue, or "" outside the table.
    [[nodiscard]] static std::string String(int aValue);
    [[nodiscard]] static std::string String(ZombieScenario aValue) { return String(static_cast<int>(aValue)); }
};

/// Atom names of `TurretScenario` (14 names).
struct TurretScenarioTo {
    static constexpr int kCount = 14;
    /// The name of aValue, or "" outside the table.
    [[nodiscard]] static std::string String(int aValue);
    [[nodiscard]] static std::string String(TurretScenario aValue) { return String(static_cast<int>(aValue)); }
};

} // namespace Vexmire
