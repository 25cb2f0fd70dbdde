/*
 * Checks Health by itself: how a total is drawn, what waking, SetValue and Reset do to the value,
 * and how a part borrows from its parent. No test steps the engine, so each asserted effect
 * happens inside the call that precedes it. Handlers on EventHealthChanged run within SetValue and
 * may change the value again, which several of the expectations depend on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "game/player/combat/Health.h"
#include "platform/core/LogSink.h"
#include "platform/core/Random.h"
#include "tests/game/player/combat/CombatFixture.h"

using namespace Vexmire;
using CombatTest::CombatFixture;
using Platform::SceneObject;
using Platform::Vec2;

namespace {

class HealthTest : public CombatFixture {};

// One raised event, stored so that the order of nested changes can be compared after the calls.
struct Change {
    float previous;
    float value;
};

} // namespace

TEST_F(HealthTest, TotalsAreDrawnInQuarterStepsBetweenTheBounds) {
    struct Case {
        Vec2 range;
        std::set<float> possible;
    };
    // Quarters are exact in a float, so drawn totals can be compared as set members without a
    // tolerance. The first range, 2 to 3, is four steps wide and so has five totals.
    const Case cases[] = {
        {{2.0f, 3.0f}, {2.0f, 2.25f, 2.5f, 2.75f, 3.0f}},
        {{3.0f, 3.0f}, {3.0f}},
        {{0.0f, 0.1f}, {0.0f}},                // 0.4 steps round to none
        {{1.0f, 1.000001f}, {1.0f}},           // equal within 0.00001
        {{0.0f, 0.375f}, {0.0f, 0.25f, 0.5f}}, // 1.5 steps round to the even 2
        {{0.0f, 0.625f}, {0.0f, 0.25f, 0.5f}}, // 2.5 steps round to the even 2
    };
    for (const Case& c : cases) {
        // Fixed seeds make the draws the same on each run. With 400 draws over at most five
        // totals, missing one by chance is next to impossible.
        for (const uint32_t seed : {1u, 7u, 42u}) {
            Platform::Random::Shared().InitState(seed);
            std::set<float> drawn;
            for (int i = 0; i < 400; ++i)
                drawn.insert(Health::GetHealthFromRange(c.range));
            // Drawn totals must be a subset of the possible ones, and with the equal size checked
            // next the two sets are the same. std::includes needs sorted input, which std::set
            // provides.
            EXPECT_TRUE(std::includes(c.possible.begin(), c.possible.end(), drawn.begin(), drawn.end()))
                << c.range.x << ".." << c.range.y << " seed " << seed;
            EXPECT_EQ(drawn.size(), c.possible.size()) << "every step is reachable, both ends included";
        }
    }
}

TEST_F(HealthTest, AWokenHealthIsFullAtItsDrawnTotal) {
    SceneObject& crate = MakeThing("crate", 3.0f);
    Health& health = Wake(crate, false);
    EXPECT_EQ(health.Value(), 3.0f);
    EXPECT_EQ(health.Total(), 3.0f);
    EXPECT_EQ(health.center.Get(), &crate.GetTransform()) << "the centre defaults to the own transform";
    EXPECT_FALSE(health.IsInjured);
}

TEST_F(HealthTest, TheSetterRaisesOnlyRealChangesAndMarksInjuryByTheValueLeftAfterTheHandlers) {
    Health& health = Wake(MakeThing("hero", 3.0f), false);
    std::vector<Change> changes;
    health.EventHealthChanged.Add([&](Health& aHealth, float aPrevious, float aValue) {
        EXPECT_EQ(&aHealth, &health);
        // This handler is added first, so it records a change before the guard below reacts to it.
        changes.push_back({aPrevious, aValue});
    });

    health.SetValue(3.0f);
    EXPECT_TRUE(changes.empty()) << "an equal value raises nothing";

    health.SetValue(5.0f);
    EXPECT_FALSE(health.IsInjured) << "a rise is no injury";
    EXPECT_EQ(health.Value(), 5.0f) << "not clamped to the total";

    // A handler that raises the value back above the previous one prevents the injury.
    const auto guard = health.EventHealthChanged.Add([&](Health& aHealth, float, float aValue) {
        // The inner SetValue raises the event again and comes back here with 9, which is not below
        // 1, so the nesting stops after one level.
        if (aValue < 1.0f)
            aHealth.SetValue(9.0f);
    });
    // The value drops from 5 to 0.5 and the guard lifts it to 9. Injury is judged on what is left,
    // and 9 is above the previous 5.
    health.SetValue(0.5f);
    EXPECT_EQ(health.Value(), 9.0f);
    EXPECT_FALSE(health.IsInjured);
    // Without this the guard would lift the -2 below back to 9 and no injury would be seen.
    health.EventHealthChanged.Remove(guard);

    health.SetValue(-2.0f);
    EXPECT_TRUE(health.IsInjured);
    EXPECT_EQ(health.Value(), -2.0f) << "damage is never clamped";
    // The four are 3 to 5, 5 to 0.5, 0.5 to 9 and 9 to -2; setting an equal value added none. An
    // ASSERT is used because the lines below index into the vector.
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_EQ(changes[0].previous, 3.0f);
    EXPECT_EQ(changes[0].value, 5.0f);
    EXPECT_EQ(changes[1].value, 0.5f);
    EXPECT_EQ(changes[2].previous, 0.5f); // the guard's own change
    EXPECT_EQ(changes[2].value, 9.0f);
    EXPECT_EQ(changes[3].previous, 9.0f);
    EXPECT_EQ(changes[3].value, -2.0f);
}

TEST_F(HealthTest, ResetSetsTheValueBeforeTheTotalAndKeepsTheCombatFlags) {
    Health& health = Wake(MakeThing("grenade", 2.0f), false);
    health.SetValue(0.0f);
    health.Headshot = health.Immortal = health.IsKilledFromExplosion = true;
    // No drawn total is negative, so a changed value also proves that the handler ran.
    float totalSeen = -1.0f;
    health.EventHealthChanged.Add([&](Health& aHealth, float, float) { totalSeen = aHealth.Total(); });
    // Changing the range does nothing to a woken Health until Reset draws again. The value then
    // rises from 0 to 4, a real change, so the event is raised while the total is still 2.
    health.maxHealthRange = {4.0f, 4.0f};
    health.Reset();
    EXPECT_EQ(totalSeen, 2.0f) << "handlers run before the total is updated";
    EXPECT_EQ(health.Value(), 4.0f);
    EXPECT_EQ(health.Total(), 4.0f);
    // IsInjured dates from the drop from 2 to 0 and stays set, although Reset has filled the
    // health again.
    EXPECT_TRUE(health.Headshot && health.Immortal && health.IsKilledFromExplosion && health.IsInjured);
}

TEST_F(HealthTest, APartTakesRangeAndMeleeDamageFromItsParentsHealth) {
    SceneObject& body = MakeThing("dragon", 6.0f);
    // Set before waking, because the part copies its parent's damage as it wakes.
    body.GetComponent<Health>()->damage = 2.5f;
    SceneObject& head = MakeThing("head", 1.0f, &body.GetTransform());
    head.GetComponent<Health>()->getFromParent = true;
    head.SetActive(true); // wakes with the body
    Wake(body, false);
    Health& part = *head.GetComponent<Health>();
    EXPECT_EQ(part.Value(), 6.0f);
    EXPECT_EQ(part.Total(), 6.0f);
    EXPECT_EQ(part.damage, 2.5f);
    ThingPreset::MeleeWeapon blade;
    blade.damage = 7.0f;
    // The blade's 7 replaces the 2.5 taken from the parent. ResetMelee then goes back to the
    // part's own 1, not to the 2.5.
    part.ApplyMeleeFrom(blade);
    EXPECT_EQ(part.damage, 7.0f);
    part.ResetMelee();
    EXPECT_EQ(part.damage, 1.0f) << "back to the damage as authored, not the parent's";
}

TEST_F(HealthTest, APartWithoutAParentHealthReportsItAndDrawsFromItsOwnRange) {
    Platform::ScopedLogCapture log;
    // A parent without a Health, so the search for one fails and the part falls back to its own
    // range of 2.
    SceneObject& holder = Platform::SceneObject::Create("holder");
    SceneObject& part = MakeThing("o", 2.0f, &holder.GetTransform());
    part.GetComponent<Health>()->getFromParent = true;
    Health& health = Wake(part, false);
    EXPECT_TRUE(log.Contains("`o` can't find the `Health` component in the parent."));
    EXPECT_EQ(health.Value(), 2.0f);
    EXPECT_EQ(health.Total(), 2.0f);
}

TEST_F(HealthTest, GroupsAreComparedByTheirCommonBits) {
    Health& zombie = Wake(MakeThing("zombie", 1.0f), false);
    zombie.creatureGroup = CreatureGroup::Zombie;
    zombie.friends = CreatureGroup::Zombie | CreatureGroup::Spider;
    zombie.enemies = CreatureGroup::Player | CreatureGroup::Robot;
    EXPECT_TRUE(zombie.IsEnemy(CreatureGroup::Player));
    // One shared bit is enough: Robot is among the enemies, and the extra Boss bit does no harm.
    EXPECT_TRUE(zombie.IsEnemy(CreatureGroup::Robot | CreatureGroup::Boss));
    EXPECT_FALSE(zombie.IsEnemy(CreatureGroup::Spider));
    EXPECT_TRUE(zombie.IsFriend(CreatureGroup::Spider));
    // None has no bits, so it can share none with any mask.
    EXPECT_FALSE(zombie.IsFriend(CreatureGroup::None));
    EXPECT_TRUE(Health::IsCreatureInGroup(CreatureGroup::Boss | CreatureGroup::Mutant, CreatureGroup::Mutant));
    EXPECT_FALSE(Health::IsCreatureInGroup(CreatureGroup::Boss, CreatureGroup::Object));
}
