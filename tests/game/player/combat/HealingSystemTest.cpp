#include <gtest/gtest.h>

#include <memory>

#include "framework/core/KelEngine.h"
#include "game/core/sound/EffectId.h"
#include "game/player/combat/Healing.h"
#include "game/player/combat/HealingSystem.h"
#include "game/player/combat/Health.h"
#include "tests/game/player/combat/CombatFixture.h"

using namespace Vexmire;
using CombatTest::CombatFixture;

namespace {

class HealingSystemTest : public CombatFixture {
protected:
    static constexpr int kSecond = kFramesPerSecond;

    void SetUp() override {
        CombatFixture::SetUp();
        Kelmont::KelEngine::Add(std::make_shared<HealingSystem>(), HealingSystem::kPriority);
    }
    // A hero of 3 with the default healing, hurt down to aValue once it is in the engine.
    Health& HurtHero(float aValue) {
        Platform::SceneObject& hero = MakeThing("hero", 3.0f);
        hero.AddComponent<Healing>();
        AddProbePresets(hero, EffectId::HealOnce);
        Health& health = Wake(hero);
        health.SetValue(aValue);
        return health;
    }
};

} // namespace

TEST_F(HealingSystemTest, AQuietHurtThingRegainsPointFourEveryFiveSecondsAndAFrame) {
    Health& health = HurtHero(2.0f);
    _harness->Step(1); // the change is seen: the delay starts
    _harness->Step(5 * kSecond - 1);
    EXPECT_EQ(health.Value(), 2.0f) << "not before the whole delay has run";
    _harness->Step(1);
    EXPECT_FLOAT_EQ(health.Value(), 2.4f);
    EXPECT_EQ(SoundsTaken(), 1);
    EXPECT_EQ(EffectsTaken(), 1);
    // The heal is itself a change, seen the next frame: the following step comes a frame later.
    _harness->Step(5 * kSecond);
    EXPECT_FLOAT_EQ(health.Value(), 2.4f);
    _harness->Step(1);
    EXPECT_FLOAT_EQ(health.Value(), 2.8f);
    _harness->Step(5 * kSecond + 1);
    EXPECT_FLOAT_EQ(health.Value(), 3.0f) << "clamped to the total";
    _harness->Step(20 * kSecond);
    EXPECT_FLOAT_EQ(health.Value(), 3.0f) << "a full thing is left alone";
    EXPECT_EQ(SoundsTaken(), 3);
}

TEST_F(HealingSystemTest, DamageEveryFourSecondsKeepsItFromEverHealing) {
    Health& health = HurtHero(2.8f);
    for (int hit = 0; hit < 6; ++hit) {
        _harness->Step(4 * kSecond);
        health.SetValue(health.Value() - 0.1f);
    }
    EXPECT_FLOAT_EQ(health.Value(), 2.2f);
    EXPECT_EQ(SoundsTaken(), 0);
    EXPECT_EQ(EffectsTaken(), 0);
}
