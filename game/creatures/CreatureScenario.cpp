/*
 * Turns atom numbers into names for both creature kinds from one table; turrets use its first 14
 * entries.
 */
#include "game/creatures/CreatureScenario.h"

#include <array>

namespace Vexmire {

namespace {

// The position is the enum value, so both must change together. A missing entry would leave a null
// pointer, which must not become a std::string.
constexpr std::array<const char*, ZombieScenarioTo::kCount> kNames = {
    "Alarmed",      "Alive",   "Injured", "EnemyIsAlive", "SeeEnemy",          "NearEnemy",         "NearObstacle",  "CanDestroyObstacle",
    "PointReached", "MoveTo",  "CanJump", "NeedToJump",   "LowerLimitReached", "UpperLimitReached", "OnLineOfSight", "IsReloaded",
    "IsFireball",   "IsPukan", "IsDead",
};

// The count, not the table size, sets the range: 14 names an atom for zombies but gives an empty
// string for turrets.
std::string NameIn(int aValue, int aCount) {
    if (aValue < 0 || aValue >= aCount)
        return {};
    return kNames[static_cast<size_t>(aValue)];
}

} // namespace

std::string ZombieScenarioTo::String(int aValue) { return NameIn(aValue, kCount); }

std::string TurretScenarioTo::String(int aValue) { return NameIn(aValue, kCount); }

} // namespace Vexmire
