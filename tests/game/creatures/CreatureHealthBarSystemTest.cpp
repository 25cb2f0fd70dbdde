/*
 * Checks that a boss entering the engine gets a health bar, that the bar follows its health, and
 * that it returns to the pool when the boss leaves. The fixture connects the system to the bar
 * controller; AddBoss then builds an object and registers its entity, and BarOf tells which bar
 * the system assigned.
 */
#include <gtest/gtest.h>

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "game/creatures/CreatureHealthBarSystem.h"
#include "game/player/combat/Health.h"
#include "game/player/combat/HealthBarAnchor.h"
#include "game/ui/hud/HealthBarController.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "tests/game/ui/base/UIFixture.h"

namespace Vexmire {
namespace {

class CreatureHealthBarSystemTest : public UITest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        _controller.AddedToEngine();
        _system.AddedToEngine();
        _system.SetController(&_controller);
    }
    // Undoes the setup in reverse, so the system leaves while the controller that holds its bars
    // is still in the engine.
    void TearDown() override {
        _system.RemovedFromEngine();
        _controller.RemovedFromEngine();
        UIFixture::TearDown();
    }
    // A boss with a health of aTotal and a bar anchor 2 units above it.
    Health& AddBoss(float aTotal) {
        Platform::SceneObject& boss = Platform::SceneObject::Create("Boss");
        Health& health = boss.AddComponent<Health>();
        health.SetTotal(aTotal);
        health.SetValue(aTotal);
        Platform::SceneObject& point = Platform::SceneObject::Create("Anchor", &boss.GetTransform());
        point.GetTransform().SetLocalPosition({0.0f, 2.0f, 0.0f});
        boss.AddComponent<HealthBarAnchor>().anchorPoint = &point.GetTransform();
        // Registered last, when the health and the anchor are already on the object for the system
        // to find.
        Kelmont::KelEngine::AddEntity(boss.AddComponent<Kelmont::KelEntity>());
        return health;
    }

    // Declared before the system, so it is destroyed after it and the system's pointer to it does
    // not outlive it.
    HealthBarController _controller;
    CreatureHealthBarSystem _system;
};

TEST_F(CreatureHealthBarSystemTest, ABossGetsABarThatFollowsItsHealthAndIsFreedWhenItLeaves) {
    Health& health = AddBoss(40.0f);
    HealthBar* bar = _system.BarOf(health);
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->Active()) << "full: the boss bar waits for the first damage";
    health.SetValue(30.0f);
    // 30 of 40 is 0.75; the negative health further down is held at 0.
    EXPECT_FLOAT_EQ(bar->Value(), 0.75f);
    EXPECT_TRUE(bar->Active());
    health.SetValue(-5.0f);
    EXPECT_FLOAT_EQ(bar->Value(), 0.0f);

    // The entity leaves but the boss object stays alive, so its health can still change below and
    // show that the bar has stopped listening.
    Kelmont::KelEngine::RemoveEntity(*health.GetSceneObject().GetComponent<Kelmont::KelEntity>());
    EXPECT_EQ(_system.BarOf(health), nullptr);
    EXPECT_TRUE(bar->IsAvail());
    Step(30);
    EXPECT_FALSE(bar->Active()) << "hidden once its Hide animation has run";
    health.SetValue(20.0f);
    EXPECT_FLOAT_EQ(bar->Value(), 0.0f) << "no longer listening";

    // The next boss takes the freed bar, full again.
    Health& next = AddBoss(10.0f);
    EXPECT_EQ(_system.BarOf(next), bar);
    EXPECT_FLOAT_EQ(bar->Value(), 1.0f);
}

TEST_F(CreatureHealthBarSystemTest, TheBarValueIsHealthOverTotalAndZeroForNoTotal) {
    struct Case {
        float value, total, bar;
    };
    // A total of 0 has to give an empty bar: a plain division would yield infinity for 3 of 0 and
    // NaN for 0 of 0.
    for (const Case& c : {Case{5, 10, 0.5f}, Case{10, 10, 1}, Case{3, 0, 0}, Case{0, 0, 0}})
        EXPECT_FLOAT_EQ(CreatureHealthBarSystem::BarValue(c.value, c.total), c.bar) << c.value << " of " << c.total;
}

TEST_F(CreatureHealthBarSystemTest, WithoutTheLayerABossGetsNoBarAndNothingBreaks) {
    _system.SetController(nullptr);
    Health& health = AddBoss(10.0f);
    EXPECT_EQ(_system.BarOf(health), nullptr);
    // Health changes and system passes have to cope with a boss that was never given a bar.
    health.SetValue(4.0f);
    _system.Execute();
}

} // namespace
} // namespace Vexmire
