/*
 * Tests how a creature's health and damage are scaled by the stage's coefficients and rounded to
 * quarter steps. The fixture shares one settings slot with the system and builds creatures whose
 * authored range and damage are set before they wake. Putting a creature's entity into the engine
 * triggers the scaling, so a test fills the slot first, enters the creature and then reads its
 * health component. The distribution test skips the engine and calls the scaling function
 * directly.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "framework/ai/KelAIAgent.h"
#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/effects/KelEffectSpawner.h"
#include "framework/fsm/FSMSystem.h"
#include "game/core/stage/Cacheable.h"
#include "game/core/stage/StageSettings.h"
#include "game/core/stage/StageSettingsSlot.h"
#include "game/creatures/CreatureAnimation.h"
#include "game/creatures/CreatureInput.h"
#include "game/creatures/CreatureSystem.h"
#include "game/player/body/CharacterSense.h"
#include "game/player/combat/Health.h"
#include "platform/core/LogSink.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestHarness.h"
#include "tests/support/FreshStateTest.h"

using namespace Vexmire;
using Platform::SceneObject;

namespace {

class CreatureSystemTest : public ::Testing::FreshStateTest {
protected:
    void SetUp() override {
        harness = std::make_unique<Platform::TestHarness>();
        system = &Kelmont::KelEngine::Add<CreatureSystem>(CreatureSystem::kPriority);
        slot = std::make_shared<StageSettingsSlot>();
        system->Game = slot;
    }
    void TearDown() override { harness.reset(); }

    /// The level's settings object with those coefficients, in the slot.
    void Settings(float aHealthCoef, float aDamageCoef) {
        auto& settings = SceneObject::Create("Stage").AddComponent<StageSettings>();
        settings.healthCoef = aHealthCoef;
        settings.damageCoef = aDamageCoef;
        slot->Set(&settings);
    }

    /// A creature with everything a creature node asks for, woken but not yet in the engine.
    static Health& Creature(Platform::Vec2 aRange, float aDamage) {
        SceneObject& creature = SceneObject::Create("Zombie");
        // Inactive while the components are added and the range and damage are written, so the
        // creature wakes as a whole with its authored values in place.
        creature.SetActive(false);
        creature.AddComponent<Kelmont::KelEntity>();
        creature.AddComponent<Cacheable>();
        creature.AddComponent<Kelmont::AI::KelAIAgent>();
        creature.AddComponent<Kelmont::FSM::FSMSystem>();
        creature.AddComponent<CreatureAnimation>();
        creature.AddComponent<Kelmont::KelEffectSpawner>();
        creature.AddComponent<CreatureInput>();
        creature.AddComponent<CharacterSense>();
        auto& health = creature.AddComponent<Health>();
        health.maxHealthRange = aRange;
        health.damage = aDamage;
        creature.SetActive(true);
        return health;
    }
    static void Enter(Health& aHealth) { Kelmont::KelEngine::AddEntity(*aHealth.GetComponent<Kelmont::KelEntity>()); }

    Platform::ScopedLogCapture quiet; // the bare agent and machine complain of their missing data
    std::unique_ptr<Platform::TestHarness> harness;
    CreatureSystem* system = nullptr;
    std::shared_ptr<StageSettingsSlot> slot;
};

// Quarter steps: the products in single precision, halves to even.
TEST_F(CreatureSystemTest, HealthAndDamageAreScaledInQuarterStepsWhenACreatureEnters) {
    struct Case {
        const char* name;
        bool settings;
        float healthCoef, damageCoef;
        Platform::Vec2 range;
        float damage;
        float health, scaledDamage;
    };
    // Each result is the product times 4, rounded, then divided by 4. For example 7 x 1.1 = 7.7
    // gives 30.8, then 31, so 7.75; damage 0.375 gives 1.5, a half that goes to the even 2, so
    // 0.5.
    const Case cases[] = {
        {"(10, 10) x 1.3", true, 1.3f, 1.0f, {10.0f, 10.0f}, 1.0f, 13.0f, 1.0f},
        {"damage 0.3 becomes 0.25", true, 1.0f, 1.0f, {5.0f, 5.0f}, 0.3f, 5.0f, 0.25f},
        {"damage 0.375 becomes 0.5", true, 1.0f, 1.0f, {5.0f, 5.0f}, 0.375f, 5.0f, 0.5f},
        {"damage 10 x 1.3", true, 1.0f, 1.3f, {5.0f, 5.0f}, 10.0f, 5.0f, 13.0f},
        {"health 7 x 1.1 (7.7 to 7.75)", true, 1.1f, 1.0f, {7.0f, 7.0f}, 1.0f, 7.75f, 1.0f},
        {"no settings: both 1", false, 0.0f, 0.0f, {6.1f, 6.1f}, 0.3f, 6.0f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the settings of the previous row. The last row needs this: with the 1.1 of the
        // row before it, 6.1 would scale to 6.75 instead of 6.
        slot->Clear(slot->Get());
        if (c.settings)
            Settings(c.healthCoef, c.damageCoef);
        Health& health = Creature(c.range, c.damage);
        Enter(health);
        EXPECT_FLOAT_EQ(health.Value(), c.health);
        EXPECT_FLOAT_EQ(health.Total(), c.health);
        EXPECT_FLOAT_EQ(health.damage, c.scaledDamage);
    }
}

// Seeded: (10, 12) gives 10, 10.25, ..., 12, the two ends at half the weight of an inner value.
TEST_F(CreatureSystemTest, ARangeDrawsEveryQuarterWithTheEndsAtHalfWeight) {
    Settings(1.0f, 1.0f);
    Health& health = Creature({10.0f, 12.0f}, 1.0f);
    // Quarters are exact in binary, so equal draws share a key, and the map's ascending order lets
    // the loop below walk the values upwards.
    std::map<float, int> counts;
    constexpr int kDraws = 8000;
    for (int i = 0; i < kDraws; ++i) {
        // Scaling again and again does not drift, because each call draws from the range and not
        // from the current health.
        CreatureSystem::Scale(health, 1.0f, 1.0f);
        ++counts[health.Value()];
    }
    // From 10 to 12 there are 2 / 0.25 = 8 steps, so 9 values.
    ASSERT_EQ(counts.size(), 9U);
    float expected = 10.0f;
    for (const auto& [value, count] : counts) {
        EXPECT_FLOAT_EQ(value, expected);
        const bool end = value == 10.0f || value == 12.0f;
        const double share = static_cast<double>(count) / kDraws;
        // An inner value collects draws from an eighth on both sides, an end from one side only; 7
        // x 1/8 + 2 x 1/16 = 1.
        EXPECT_NEAR(share, end ? 1.0 / 16.0 : 1.0 / 8.0, 0.02) << value;
        expected += 0.25f;
    }
}

// A pooled creature coming back is scaled again from its range, and its damage from the authored
// value, not from what the last scaling left.
TEST_F(CreatureSystemTest, ACreatureComingBackIsScaledAgainFromItsRange) {
    Settings(1.5f, 1.5f);
    Health& health = Creature({10.0f, 10.0f}, 2.0f);
    Enter(health);
    EXPECT_FLOAT_EQ(health.Total(), 15.0f);
    EXPECT_FLOAT_EQ(health.damage, 3.0f);
    // Leaves the health below zero, so a full value after the return can only come from a new
    // scaling.
    health.SetValue(-4.0f);
    Kelmont::KelEngine::RemoveEntity(*health.GetComponent<Kelmont::KelEntity>());
    Enter(health);
    EXPECT_FLOAT_EQ(health.Value(), 15.0f);
    EXPECT_FLOAT_EQ(health.Total(), 15.0f);
    // Scaling the already scaled damage would give 3 x 1.5 = 4.5.
    EXPECT_FLOAT_EQ(health.damage, 3.0f);
}

} // namespace
