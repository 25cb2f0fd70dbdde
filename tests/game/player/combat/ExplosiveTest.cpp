/*
 * Drives charges through the engine frame by frame and checks what a blast does and when: the fuse
 * runs out, damage is dealt at once, and the push follows 0.05 s later together with
 * EventExploded. The fixture puts the services in the engine first and then the damage and impulse
 * systems, so kills and explosions can be read back from the services. Tests build a charge, fuse
 * it or set it off directly, step the harness and read the charge's flags. The last tests cover
 * the radius disc, spent charges, charges set off by a call, and the pooled alarm point.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "game/core/data/AchievementPreset.h"
#include "game/core/saves/SettingsBox.h"
#include "game/core/saves/SettingsBoxLoader.h"
#include "game/core/scenarios/Service.h"
#include "game/core/sound/EffectId.h"
#include "game/player/combat/AlarmPoint.h"
#include "game/player/combat/Bullet.h"
#include "game/player/combat/BulletDamageSystem.h"
#include "game/player/combat/Explosive.h"
#include "game/player/combat/ExplosiveDamageSystem.h"
#include "game/player/combat/ExplosiveImpulseSystem.h"
#include "game/player/combat/Health.h"
#include "game/player/combat/InteractiveExplosive.h"
#include "game/progress/AchievementsService.h"
#include "game/progress/AwesomeService.h"
#include "game/progress/ChallengesService.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/Collider2DComponent.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Transform.h"
#include "tests/game/player/combat/CombatWorld.h"

using namespace Vexmire;
using namespace CombatTest;

namespace {

class ExplosiveTest : public CombatWorld {
protected:
    void SetUp() override {
        CombatWorld::SetUp();
        _services = &Kelmont::KelEngine::Add<Service>(2);
        _services->Create<AchievementsService>().Create<ChallengesService>().Create<AwesomeService>();
        // Makes BlowUpEnemiesAtOnce a stat of the level, which the creature-kill test reads back
        // through Value.
        _services->Get<ChallengesService>()->SetLevelChallenges({ChallengeId::BlowUpEnemies}, {ChallengeStatId::BlowUpEnemiesAtOnce});
        // The blasts' kills count for an achievement of the list.
        auto bomber = std::make_shared<AchievementPreset>();
        bomber->achievementId = AchievementId::Bomberman;
        bomber->statId = StatId::BlowupEnemy;
        bomber->kind = Kelmont::Stats::StatKind::Add;
        // A single blast in these tests kills three creatures at most, so the summed stat stays
        // far below this 100.
        bomber->condition = 100.0f;
        auto list = std::make_shared<AchievementsList>();
        list->achievements = {bomber};
        AchievementsService& achievements = *_services->Get<AchievementsService>();
        achievements.AchievementsList = list;
        // Called by hand only after the list is assigned, so the preset is in place when the
        // service runs this step.
        achievements.AddedToEngine();
        // Add hands back a base pointer. The downcast holds because the object is created as an
        // ExplosiveDamageSystem in the same expression.
        _damage = static_cast<ExplosiveDamageSystem*>(
            Kelmont::KelEngine::Add(std::make_shared<ExplosiveDamageSystem>(), ExplosiveDamageSystem::kPriority));
        Kelmont::KelEngine::Add(std::make_shared<ExplosiveImpulseSystem>(), ExplosiveImpulseSystem::kPriority);
        _damage->Initialize();
    }
    // A barrel of 10 at aAt on the interactive layer whose blasts reach that layer and the enemies;
    // it fuses for aFuseTime seconds.
    Explosive& Barrel(const std::string& aName, Platform::Vec2 aAt, float aFuseTime = 2.0f, float aMass = 0.0f) {
        Platform::SceneObject& barrel = Box(aName, aAt, {0.5f, 0.5f}, kInteractiveLayer, aMass);
        // Switched off while the components are added and filled in. Health draws its total from
        // maxHealthRange on waking, so the range has to be set before Wake below.
        barrel.SetActive(false);
        barrel.AddComponent<Health>().maxHealthRange = {10.0f, 10.0f};
        auto& charge = barrel.AddComponent<Explosive>();
        charge.fuseTime = aFuseTime;
        charge.radius = 2.0f;
        // Equal bounds turn the random draw into a fixed 3, so tests can compare exact values.
        charge.damageRange = {3.0f, 3.0f};
        // The barrel's own layer is part of the mask, so its blast hits itself too: from 0 its
        // health goes to -3.
        charge.damageMask = Platform::LayerMask::Of(kInteractiveLayer) | Platform::LayerMask::Of(kEnemiesLayer);
        charge.impulseMask = charge.damageMask;
        // The handler captures the fixture and counts by the charge's address, so two barrels in
        // one test are told apart.
        charge.EventExploded.Add([this](Explosive& aCharge) { ++_exploded[&aCharge]; });
        Wake(barrel);
        return charge;
    }
    // Dereferences without a check, so the charge must sit beside a Health, as those from Barrel
    // do.
    static Health& HealthOf(Explosive& aCharge) { return *aCharge.GetComponent<Health>(); }
    // A charge that has not exploded gets a fresh entry of 0 from the map, so asking early is
    // fine.
    int Exploded(Explosive& aCharge) { return _exploded[&aCharge]; }

    Service* _services = nullptr;
    ExplosiveDamageSystem* _damage = nullptr;
    std::map<Explosive*, int> _exploded;
};

} // namespace

// The steps reach 1.96, 2.02 and 2.08 s after the fuse is lit. They fall on either side of the
// blast at 2 s and of the push at 2.05 s.
TEST_F(ExplosiveTest, AFusedBarrelExplodesAfterItsFuseTimeAndIsPushed0_05sLater) {
    Explosive& barrel = Barrel("Barrel", {0.0f, 0.0f});
    _harness->Step(1);
    barrel.ActivateFuse();
    EXPECT_TRUE(barrel.IsFuse);
    EXPECT_FLOAT_EQ(barrel.FuseDelay, 2.0f);
    _harness->Step(Frames(1.96f));
    EXPECT_FALSE(barrel.ActivateImpulse);
    EXPECT_GT(HealthOf(barrel).Value(), 0.0f);
    _harness->Step(Frames(0.06f));
    EXPECT_TRUE(barrel.ActivateImpulse);
    EXPECT_TRUE(HealthOf(barrel).Immortal) << "kept in the engine until the push";
    EXPECT_FLOAT_EQ(HealthOf(barrel).Value(), -3.0f) << "set to 0, then the blast hits the barrel itself";
    // The damage has been dealt by now, but the event belongs to the push, so the count is still
    // 0.
    EXPECT_EQ(Exploded(barrel), 0);
    _harness->Step(Frames(0.06f));
    EXPECT_EQ(Exploded(barrel), 1);
    EXPECT_FALSE(HealthOf(barrel).Immortal);
    EXPECT_EQ(_services->Get<AwesomeService>()->Explosions(), 1);
}

TEST_F(ExplosiveTest, ABulletOnABarrelExplodesItInTheSameFrameAndPushes0_05sLater) {
    // The fixture does not add this system, and without it the reported contact would not reach
    // the barrel.
    Kelmont::KelEngine::Add(std::make_shared<BulletDamageSystem>(), BulletDamageSystem::kPriority);
    AddPool(BulletTemplate("Shot"));
    Explosive& barrel = Barrel("Barrel", {2.0f, 0.0f});
    _harness->Step(1);
    Bullet& bullet = *Kelmont::KelPool::Get<Bullet>("Shot", Platform::Vec3());
    // The fourth argument is the damage. At 1 against a health of 10, the shot cannot empty the
    // barrel by itself, so the blast comes from the hit and not from lost health.
    bullet.Execute({0.0f, 0.0f}, 0.0f, 0.0f, 1.0f, 0.0f);
    Platform::Collision2D collision;
    collision.Collider = barrel.GetComponent<Platform::Collider2DComponent>()->Collider();
    collision.ContactCount = 1;
    // The left face of the barrel: its centre at 2.0 less half of its 0.5 width.
    collision.Contacts[0].Point = {1.75f, 0.0f};
    bullet.OnCollisionEnter2D(collision);
    _harness->Step(1);
    EXPECT_TRUE(barrel.ActivateImpulse) << "the bullet step runs before the explosion step";
    EXPECT_EQ(Exploded(barrel), 0);
    // At 0.02 s a frame, two frames make 0.04 s, short of the 0.05 s delay. The third makes 0.06 s
    // and brings the push.
    _harness->Step(2);
    EXPECT_EQ(Exploded(barrel), 0);
    _harness->Step(1);
    EXPECT_EQ(Exploded(barrel), 1);
}

// The second barrel stands 1 from the first, inside its radius of 2. It is lit by the blast at
// about 2 s and runs its own 2 s fuse, so it goes off at about 4 s.
TEST_F(ExplosiveTest, TheFirstOfTwoBarrelsFusesTheSecondWithoutDamageWhichExplodesTwoSecondsLater) {
    Explosive& first = Barrel("First", {0.0f, 0.0f});
    Explosive& second = Barrel("Second", {1.0f, 0.0f});
    _harness->Step(1);
    first.ActivateFuse();
    _harness->Step(Frames(2.02f));
    ASSERT_TRUE(first.ActivateImpulse);
    EXPECT_TRUE(second.IsFuse);
    EXPECT_FLOAT_EQ(HealthOf(second).Value(), 10.0f) << "fused, not damaged";
    _harness->Step(Frames(1.9f));
    EXPECT_FALSE(second.ActivateImpulse);
    _harness->Step(Frames(0.2f));
    // About 4.12 s have passed and the push was due near 4.05 s, so the charge may already have
    // moved from waiting for its push to spent. Either state proves the blast.
    EXPECT_TRUE(second.ActivateImpulse || second.IsSpent);
    // Long enough to expose a repeat: if the second blast at about 4 s had lit the first barrel
    // again, that one would have gone off near 6 s, before this step ends.
    _harness->Step(Frames(2.0f));
    EXPECT_EQ(Exploded(first), 1) << "spent charges do not go off again";
    EXPECT_EQ(Exploded(second), 1);
    EXPECT_FALSE(first.IsFuse && first.ActivateImpulse);
}

TEST_F(ExplosiveTest, EveryColliderInRangeTakesItsOwnDrawAndCreatureKillsAreCounted) {
    Explosive& barrel = Barrel("Barrel", {0.0f, 0.0f});
    // One creature with three colliders in range, and three creatures of 3 that die.
    Platform::SceneObject& big = Platform::SceneObject::Create("Big");
    big.SetActive(false);
    big.SetLayer(kEnemiesLayer);
    big.GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
    // The outer boxes lie about 1.12 from the barrel, so all three are well inside the radius of
    // 2. Each costs the same Health 3, which leaves 20 - 9 = 11.
    for (float y : {-0.5f, 0.0f, 0.5f}) {
        auto& box = big.AddComponent<Platform::BoxCollider2DComponent>();
        box.size = {0.2f, 0.2f};
        box.offset = {0.0f, y};
    }
    big.AddComponent<Health>().maxHealthRange = {20.0f, 20.0f};
    Health& bigHealth = Wake(big);
    bigHealth.kind = GameObjectKind::Creature;
    for (int i = 0; i < 3; ++i) {
        Platform::SceneObject& zombie =
            Box("Zombie " + std::to_string(i), {-1.0f, -1.0f + static_cast<float>(i)}, {0.2f, 0.2f}, kEnemiesLayer);
        zombie.SetActive(false);
        // Exactly the damage of one draw, so each zombie ends at 0, which already counts as
        // killed.
        zombie.AddComponent<Health>().maxHealthRange = {3.0f, 3.0f};
        Wake(zombie).kind = GameObjectKind::Creature;
    }
    _harness->Step(1);
    // Zero health with IsFuse set is the state in which the next step sets the charge off, so the
    // test need not run through the 2 s fuse.
    HealthOf(barrel).SetValue(0.0f);
    barrel.IsFuse = true;
    _harness->Step(1);
    EXPECT_FLOAT_EQ(bigHealth.Value(), 11.0f) << "three draws of 3";
    EXPECT_FALSE(bigHealth.IsKilledFromExplosion);
    // The barrel also ends below zero in its own blast but is not a creature, and the big one
    // survives, so only the three zombies count.
    EXPECT_FLOAT_EQ(_services->Get<AchievementsService>()->GetStatValue(StatId::BlowupEnemy), 3.0f);
    EXPECT_FLOAT_EQ(_services->Get<ChallengesService>()->Value(ChallengeStatId::BlowUpEnemiesAtOnce), 3.0f);
}

TEST_F(ExplosiveTest, ThePushIsAStrongCoreAndAWeakRim) {
    Explosive& barrel = Barrel("Barrel", {0.0f, 0.0f});
    // Barrel has already copied the old mask into impulseMask, so clearing this one switches off
    // the damage and leaves the push as it was.
    barrel.damageMask = Platform::LayerMask::Nothing();
    EXPECT_FLOAT_EQ(ExplosiveImpulseSystem::Divisor(barrel, 0.4f), 0.05f);
    EXPECT_FLOAT_EQ(ExplosiveImpulseSystem::Divisor(barrel, 1.0f), 100.5f);
    // The two bodies stand at the distances checked above, 0.4 and 1.0, so each velocity below can
    // be worked out from its divisor.
    Platform::SceneObject& near = Box("Near", {0.4f, 0.0f}, {0.1f, 0.1f}, kEnemiesLayer, 2.0f);
    Platform::SceneObject& far = Box("Far", {0.0f, 1.0f}, {0.1f, 0.1f}, kEnemiesLayer, 2.0f);
    _harness->Step(1);
    // A separate instance, called directly, pushes at once without a fuse, a blast or the delay.
    ExplosiveImpulseSystem system;
    EXPECT_EQ(system.Push(barrel, Platform::Vec3()), 2) << "the barrel's own collider has no body";
    const Platform::Vec2 nearVelocity = near.GetComponent<Platform::Body2DComponent>()->Body().Velocity();
    const Platform::Vec2 farVelocity = far.GetComponent<Platform::Body2DComponent>()->Body().Velocity();
    // The impulse is 10 x 2 / 0.05 = 400, and a mass of 2 turns it into 200. The mass cancels out,
    // so the speed is 10 divided by the divisor.
    EXPECT_NEAR(nearVelocity.x, 200.0f, 0.01f) << "10 x mass / 0.05 as an impulse on a mass of 2";
    EXPECT_NEAR(nearVelocity.y, 0.0f, 1e-3f);
    EXPECT_NEAR(farVelocity.y, 10.0f / 100.5f, 1e-4f);
}

TEST_F(ExplosiveTest, WithTheRadiusSettingOffTheIndicatorStaysHiddenButIsScaledAndColoured) {
    SettingsBoxLoader::Shared().showExplodeRadius = false;
    Platform::SceneObject& barrel = Box("Barrel", {0.0f, 0.0f}, {0.5f, 0.5f}, kInteractiveLayer);
    barrel.SetActive(false);
    barrel.AddComponent<Health>().maxHealthRange = {10.0f, 10.0f};
    Platform::SceneObject& disc = Platform::SceneObject::Create("Disc", &barrel.GetTransform());
    disc.SetActive(false);
    auto& sprite = disc.AddComponent<Platform::SpriteRenderer>();
    auto& charge = barrel.AddComponent<Explosive>();
    charge.animateFuseRadius = true;
    charge.radiusObject = &disc.GetTransform();
    charge.sprite = &sprite;
    charge.startColor = Platform::Color(1, 0, 0, 1);
    charge.endColor = Platform::Color(0, 0, 1, 1);
    // A straight line from 0 to 1, so the curve's value is simply the share of the fuse that has
    // run.
    charge.fuseRadiusCurve = Platform::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Wake(barrel);
    _harness->Step(1);
    charge.ActivateFuse();
    _harness->Step(Frames(1.0f));
    EXPECT_FALSE(disc.IsActiveInHierarchy());
    EXPECT_NEAR(disc.GetTransform().LocalScale().x, 1.0f, 0.05f) << "half the fuse: half of the radius 2";
    // Blue goes from 0 in startColor to 1 in endColor, so half the fuse gives 0.5. The tolerance
    // absorbs a frame more or less.
    EXPECT_NEAR(sprite.color.b, 0.5f, 0.05f);

    SettingsBoxLoader::Shared().showExplodeRadius = true;
    // The first fuse is still burning, so the charge is reset before it is lit again.
    charge.Reset();
    charge.ActivateFuse();
    // No step comes in between, so ActivateFuse itself shows the disc and goes by the setting as
    // it stands at that moment.
    EXPECT_TRUE(disc.IsActiveInHierarchy());
}

// A charge that stays in the engine after its push (an immortal one) is pushed, shakes and
// raises its event once, and does not go off again.
TEST_F(ExplosiveTest, AnImmortalChargeIsPushedOnceAndStaysSpent) {
    Explosive& barrel = Barrel("Barrel", {0.0f, 0.0f});
    // This is the lasting flag. Immortal, with the capital, is the one that is set from the blast
    // to the push and then cleared.
    HealthOf(barrel).isImmortal = true;
    _harness->Step(1);
    HealthOf(barrel).SetValue(0.0f);
    barrel.IsFuse = true;
    _harness->Step(Frames(1.0f));
    EXPECT_EQ(Exploded(barrel), 1);
    EXPECT_FALSE(barrel.ActivateImpulse);
    EXPECT_TRUE(barrel.IsSpent);
    EXPECT_EQ(_services->Get<AwesomeService>()->Explosions(), 1);
    barrel.ActivateFuse();
    // Longer than the 2 s fuse and the push delay together, so a charge that had been lit again
    // would show up in the count.
    _harness->Step(Frames(3.0f));
    EXPECT_EQ(Exploded(barrel), 1) << "another blast does not set a spent charge off";
    barrel.Reset();
    // Health is brought to 0 by hand again, so the blast follows on the next step and 0.2 s is
    // enough to include the push.
    HealthOf(barrel).SetValue(0.0f);
    barrel.IsFuse = true;
    _harness->Step(Frames(0.2f));
    EXPECT_EQ(Exploded(barrel), 2) << "a reset charge works again";
}

TEST_F(ExplosiveTest, AFuseOnAwakeChargeIsFusedAsItJoinsTheEngineAndAnInteractiveOneBlowsUpOnACall) {
    Platform::SceneObject& mine = Box("Mine", {0.0f, 0.0f}, {0.5f, 0.5f}, kInteractiveLayer);
    mine.SetActive(false);
    mine.AddComponent<Health>().maxHealthRange = {10.0f, 10.0f};
    mine.AddComponent<Explosive>().fuseOnAwake = true;
    auto& wired = mine.AddComponent<InteractiveExplosive>();
    wired.isActive = false;
    wired.isOnce = true;
    Wake(mine);
    auto& charge = *mine.GetComponent<Explosive>();
    EXPECT_TRUE(charge.IsFuse);
    // Puts out the fuse lit on waking, so that IsFuse below can only come from CallAction.
    charge.Reset();
    EXPECT_FALSE(wired.CallAction(nullptr, "Default", ""));
    EXPECT_FALSE(charge.IsFuse);
    wired.SetActivity(true);
    EXPECT_TRUE(wired.CallAction(nullptr, "Any", ""));
    EXPECT_TRUE(charge.IsFuse);
    // The call empties the health as well as lighting the fuse, which is why a single step is
    // enough for the blast.
    EXPECT_FLOAT_EQ(mine.GetComponent<Health>()->Value(), 0.0f);
    EXPECT_FALSE(wired.isActive) << "a one-time object";
    _harness->Step(1);
    EXPECT_TRUE(charge.ActivateImpulse);
}

TEST_F(ExplosiveTest, AnAlarmPointPlayedWithFuse1ReturnsToItsPool1_25sLater) {
    std::unique_ptr<Platform::SceneObject> root = Platform::SceneObject::CreateDetached("Alarm");
    root->SetActive(false);
    root->AddComponent<Kelmont::KelEntity>();
    root->AddComponent<AlarmPoint>();
    // The template takes over the detached object, and root is empty afterwards. Of the two
    // instances one is in use below, so the pool count reads 1 until it comes back as 2.
    AddPool(std::make_shared<Platform::Template>(std::move(root)), 2);
    auto* alarm = Kelmont::KelPool::Get<AlarmPoint>("Alarm", Platform::Vec3());
    ASSERT_NE(alarm, nullptr);
    // The second argument is the fuse of 1 s, and the point stays 0.25 s longer. The checks at 1.2
    // s and 1.3 s enclose that moment.
    alarm->Play(2.0f, 1.0f);
    _harness->Step(Frames(1.2f));
    EXPECT_EQ(InPool("Alarm"), 1);
    EXPECT_TRUE(alarm->IsAnimating());
    _harness->Step(Frames(0.1f));
    EXPECT_EQ(InPool("Alarm"), 2);
    EXPECT_FALSE(alarm->IsAnimating());
}
