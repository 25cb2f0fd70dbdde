/*
 * Checks melee from swing to wound, along with the triggers that decide blows and shots to the
 * head. A "begin_attack" event opens a swing, the broadcaster tests its hit points as the harness
 * steps, a receiver under a point takes the hit, and MeleeDamageSystem turns it into damage, a
 * push and a stun. Tests of swings therefore need steps between the event and the checks. The head
 * triggers are called directly with a hand-made contact and act within that call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/core/KelEngine.h"
#include "game/core/sound/EffectId.h"
#include "game/core/sound/SoundId.h"
#include "game/creatures/CreatureEquipment.h"
#include "game/creatures/CreatureInput.h"
#include "game/creatures/CreatureSkin.h"
#include "game/player/body/IDirectionProvider.h"
#include "game/player/combat/Bullet.h"
#include "game/player/combat/Explosive.h"
#include "game/player/combat/Ground.h"
#include "game/player/combat/HeadTrigger.h"
#include "game/player/combat/HeadshotTrigger.h"
#include "game/player/combat/Health.h"
#include "game/player/combat/MeleeAttackBroadcaster.h"
#include "game/player/combat/MeleeAttackReceiver.h"
#include "game/player/combat/MeleeDamageSystem.h"
#include "platform/core/LogSink.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/Collider2DComponent.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Transform.h"
#include "tests/game/player/combat/CombatWorld.h"

using namespace Vexmire;
using namespace CombatTest;

namespace {

// Gives the creature a worn helmet piece when aWorn, and none otherwise.
void WearHelmet(Platform::SceneObject& aCreature, CreatureSkin& aSkin, bool aWorn) {
    // A bare creature keeps its skin's equipment list untouched.
    if (!aWorn)
        return;
    Platform::SceneObject& piece = Platform::SceneObject::Create("Helmet");
    piece.GetTransform().SetParent(&aCreature.GetTransform(), false);
    auto& helmet = piece.AddComponent<CreatureEquipment>();
    helmet.SetEquipmentMask(RagdollSkinMask::Helmet);
    // The skin gets a plain pointer to the piece, so the helmet object has to exist for as long as
    // the skin is asked about it.
    aSkin.equipment = {&helmet};
}

// Faces where the test says.
class Facing : public Platform::SceneComponent, public IDirectionProvider {
public:
    // 1 faces right and -1 left. The sign also mirrors the hit points, so a point at x = 1 reaches
    // a victim at x = -1.
    float facing = 1.0f;
    [[nodiscard]] float Direction() const override { return facing; }
    void SetDirection(float aDirection) override { facing = aDirection; }
};

class MeleeTest : public CombatWorld {
protected:
    void SetUp() override {
        CombatWorld::SetUp();
        Kelmont::KelEngine::Add(std::make_shared<MeleeDamageSystem>(), MeleeDamageSystem::kPriority);
    }
    // An attacker at the origin dealing aDamage, testing aPoints on the enemies' layer.
    MeleeAttackBroadcaster& Attacker(std::vector<Platform::Vec2> aPoints, float aDamage = 10.0f, float aFacing = 1.0f) {
        Platform::SceneObject& attacker = MakeThing("Attacker", 50.0f);
        attacker.GetComponent<Health>()->damage = aDamage;
        // Added before Wake below, as the broadcaster takes its facing from a component on the
        // same object.
        attacker.AddComponent<Facing>().facing = aFacing;
        auto& broadcaster = attacker.AddComponent<MeleeAttackBroadcaster>();
        broadcaster.hitPoints = std::move(aPoints);
        // Both layers are needed: creatures stand on the enemies' layer and the barrel on the
        // interactive one.
        broadcaster.raycastMask = Platform::LayerMask::Of(kEnemiesLayer) | Platform::LayerMask::Of(kInteractiveLayer);
        Wake(attacker);
        return broadcaster;
    }
    // A thing of 30 under a 0.4 box at aAt with a receiver: a creature with a body when aMass > 0.
    MeleeAttackReceiver& Victim(const std::string& aName, Platform::Vec2 aAt, float aMass = 0.0f, int aLayer = kEnemiesLayer) {
        Platform::SceneObject& victim = Box(aName, aAt, {0.4f, 0.4f}, aLayer, aMass);
        // Switched off so that Health and the receiver are both in place, with the range set,
        // before the object wakes.
        victim.SetActive(false);
        victim.AddComponent<Health>().maxHealthRange = {30.0f, 30.0f};
        auto& receiver = victim.AddComponent<MeleeAttackReceiver>();
        Wake(victim);
        return receiver;
    }
    static Health& HealthOf(MeleeAttackReceiver& aReceiver) { return *aReceiver.GetComponent<Health>(); }
};

} // namespace

TEST_F(MeleeTest, ASwingWhoseSecondPointFindsAZombieHitsItAndTestsNoThird) {
    MeleeAttackReceiver& zombie = Victim("Zombie", {1.0f, 0.0f});
    MeleeAttackReceiver& behind = Victim("Behind", {2.0f, 0.0f});
    // The first point finds nothing and the second finds the zombie. The third would reach the
    // other victim, so its untouched 30 shows that the swing stopped.
    MeleeAttackBroadcaster& swing = Attacker({{5.0f, 5.0f}, {1.0f, 0.0f}, {2.0f, 0.0f}});
    _harness->Step(1);
    swing.OnAnimationEvent("end_melee_attack");
    EXPECT_FALSE(swing.IsAttacking()) << "only \"begin_attack\" starts a swing";
    swing.OnAnimationEvent("begin_attack");
    ASSERT_TRUE(swing.IsAttacking());
    _harness->Step(1);
    EXPECT_FALSE(swing.IsAttacking()) << "a hit ends the swing";
    EXPECT_TRUE(swing.HasHit());
    EXPECT_FLOAT_EQ(HealthOf(zombie).Value(), 20.0f);
    EXPECT_FLOAT_EQ(HealthOf(behind).Value(), 30.0f);
    EXPECT_FLOAT_EQ(HealthOf(zombie).ImpactPoint.x, 1.0f);

    // With this set a hit no longer ends the testing of points, so both victims lose 10: from 20
    // to 10 and from 30 to 20.
    swing.allowMultipleDamage = true;
    swing.OnAnimationEvent("begin_attack");
    _harness->Step(1);
    EXPECT_FLOAT_EQ(HealthOf(zombie).Value(), 10.0f);
    EXPECT_FLOAT_EQ(HealthOf(behind).Value(), 20.0f) << "one swing may hit several";
}

TEST_F(MeleeTest, ASwingThatFindsNothingFor0_2sEndsWithoutAHit) {
    MeleeAttackBroadcaster& swing = Attacker({{1.0f, 0.0f}});
    _harness->Step(1);
    swing.OnAnimationEvent("begin_attack");
    // 0.16 s is inside the 0.2 s window, and the 0.06 s added below makes 0.22 s, just past it.
    _harness->Step(Frames(0.16f));
    EXPECT_TRUE(swing.IsAttacking());
    Victim("Late", {1.0f, 5.0f}); // out of reach
    _harness->Step(Frames(0.06f));
    EXPECT_FALSE(swing.IsAttacking());
    EXPECT_FALSE(swing.HasHit());
}

// A friend or an immortal thing under a hit point is passed over, and the point does not look at
// what lies behind it.
TEST_F(MeleeTest, FriendsAndImmortalsArePassedOver) {
    MeleeAttackReceiver& friendly = Victim("Friend", {1.0f, 0.0f});
    // Friendship is decided by the attacker's friends mask against the victim's group, so the two
    // are set on different objects.
    HealthOf(friendly).creatureGroup = CreatureGroup::Zombie;
    MeleeAttackReceiver& immortal = Victim("Immortal", {2.0f, 0.0f});
    HealthOf(immortal).isImmortal = true;
    MeleeAttackBroadcaster& swing = Attacker({{1.0f, 0.0f}, {2.0f, 0.0f}});
    swing.GetComponent<Health>()->friends = CreatureGroup::Zombie;
    _harness->Step(1);
    swing.OnAnimationEvent("begin_attack");
    // Outlasts the whole 0.2 s window, so both points have been tested on each frame a swing can
    // last.
    _harness->Step(Frames(0.3f));
    EXPECT_FALSE(swing.HasHit());
    EXPECT_FLOAT_EQ(HealthOf(friendly).Value(), 30.0f);
    EXPECT_FLOAT_EQ(HealthOf(immortal).Value(), 30.0f);
}

TEST_F(MeleeTest, ABlowFacingLeftPushesTheCreatureBackAndStunsIt) {
    MeleeAttackReceiver& zombie = Victim("Zombie", {-1.0f, 0.0f}, 2.0f);
    auto& input = zombie.GetSceneObject().AddComponent<CreatureInput>();
    HealthOf(zombie).kind = GameObjectKind::Creature;
    // The point at x = 1 is mirrored by the left facing and meets the zombie at -1. The damage of
    // 30 equals its full health, so the blow also kills.
    MeleeAttackBroadcaster& swing = Attacker({{1.0f, 0.0f}}, 30.0f, -1.0f);
    swing.applyForceToCenter = true;
    _harness->Step(1);
    swing.OnAnimationEvent("begin_attack");
    _harness->Step(2); // the swing's physics step, then the damage system's frame and one more step
    EXPECT_EQ(zombie.Impulse.x, -30.0f);
    EXPECT_EQ(zombie.Impulse.y, -30.0f);
    // A killing blow stuns as well, so the stun does not depend on the victim surviving.
    EXPECT_TRUE(input.isStunned);
    EXPECT_FLOAT_EQ(input.stunnedTime, MeleeDamageSystem::kStunTime);
    EXPECT_TRUE(HealthOf(zombie).IsKilledFromMelee);
    // (-30, -30) x mass as a force over one 0.02 s step on a mass of 2: (-0.6, -0.6) per second.
    const Platform::Vec2 velocity = zombie.GetComponent<Platform::Body2DComponent>()->Body().Velocity();
    EXPECT_NEAR(velocity.x, -0.6f, 0.01f);
    EXPECT_NEAR(velocity.y, -0.6f, 0.01f);
}

TEST_F(MeleeTest, ABarrelHitInMeleeIsFusedWithItsParticlesOnTheBlowsSide) {
    MeleeAttackReceiver& barrel = Victim("Barrel", {1.0f, 0.0f}, 0.0f, kInteractiveLayer);
    Platform::SceneObject& sparks = Platform::SceneObject::Create("Sparks", &barrel.GetTransform());
    // Starts hidden, so its being active at the end proves that the fuse switched it on.
    sparks.SetActive(false);
    auto& particles = sparks.AddComponent<Platform::ParticleSystem>();
    auto& charge = barrel.GetSceneObject().AddComponent<Explosive>();
    charge.fuseEffect = &particles;
    AddProbePresets(barrel.GetSceneObject(), SoundId::ImpactMelee);
    // The point lies inside the barrel, which spans 0.8 to 1.2, and left of its centre. That is
    // why the particles are expected at a negative local x.
    MeleeAttackBroadcaster& swing = Attacker({{0.85f, 0.0f}});
    swing.hitMeleeSound = SoundId::ImpactMelee;
    _harness->Step(1);
    swing.OnAnimationEvent("begin_attack");
    _harness->Step(2);
    EXPECT_TRUE(charge.IsFuse);
    // This fixture does not add ExplosiveDamageSystem, so the delay still has its full value after
    // the step.
    EXPECT_FLOAT_EQ(charge.FuseDelay, charge.fuseTime);
    EXPECT_NEAR(sparks.GetTransform().LocalPosition().x, -charge.fuseEffectSpawnRadius, 1e-4f) << "towards the attacker";
    EXPECT_TRUE(sparks.IsActiveInHierarchy());
    EXPECT_EQ(SoundsTaken(), 1);
    EXPECT_EQ(EffectsTaken(), 1) << "ImpactMelee is the broadcaster's default effect";
}

TEST_F(MeleeTest, ACustomAttackSoundPlaysOnceAndOneWithoutAPoolWarnsAndPlaysNothing) {
    // Without hit points the swing can strike nothing, so each sound counted comes from starting
    // the attack.
    MeleeAttackBroadcaster& swing = Attacker({});
    _harness->Step(1);
    Platform::ScopedLogCapture log;
    swing.SetSound("sfx_probe");
    swing.OnAnimationEvent("begin_attack");
    // Nothing is stepped after the event, so the sound is taken inside OnAnimationEvent. The
    // counter adds up over the whole test.
    EXPECT_EQ(SoundsTaken(), 1);
    swing.OnAnimationEvent("begin_attack");
    EXPECT_EQ(SoundsTaken(), 1) << "the custom sound was one-shot; attackSound is None";
    // The warning appears once and the counter stays at 1, so a missing pool neither plays another
    // sound nor stops the swing.
    swing.SetSound("no_such_pool");
    swing.OnAnimationEvent("begin_attack");
    EXPECT_EQ(SoundsTaken(), 1);
    EXPECT_EQ(log.Count("No sound pool `no_such_pool`"), 1);
    EXPECT_TRUE(swing.IsAttacking()) << "the swing itself goes on";
}

TEST_F(MeleeTest, TheHerosFatalFallTakesHisHealthThroughHisOwnReceiver) {
    MeleeAttackReceiver& hero = Victim("Hero", {0.0f, 0.0f});
    Health& health = HealthOf(hero);
    // The hero is passed as his own attacker, and the damage is his whole total of 30, enough to
    // bring him to 0 or below.
    hero.ApplyHit({0.0f, 0.0f}, {0.0f, 10.0f}, &health, health.Total(), EffectId::ImpactMelee, SoundId::None);
    _harness->Step(1);
    EXPECT_LE(health.Value(), 0.0f);
    // The damage system has used up the hit, so it is not applied again on the next frame.
    EXPECT_FALSE(hero.HasHit);
}

TEST_F(MeleeTest, AHelmetStopsHeavyThingsOnTheHeadNotCriticalHitsAndStopsHeadshots) {
    struct Case {
        const char* name;
        bool helmet;
        bool heavy;    // the falling thing has a Health of kind Object
        bool critical; // on a layer of criticalMask
        bool killed;
    };
    // The rows amount to this: a critical hit kills whatever is worn, and a heavy thing kills only
    // a head without a helmet.
    const Case cases[] = {
        {"a box on a bare head", false, true, false, true},
        {"a box on a helmet", true, true, false, false},
        {"a critical hit through a helmet", true, false, true, true},
        {"neither heavy nor critical", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::SceneObject& zombie = MakeThing("Zombie", 10.0f);
        auto& skin = zombie.AddComponent<CreatureSkin>();
        WearHelmet(zombie, skin, c.helmet);
        Health& health = Wake(zombie);
        Platform::SceneObject& head = Box("Head", {0.0f, 0.0f}, {0.3f, 0.3f}, kEnemiesLayer);
        head.SetActive(false);
        auto& trigger = head.AddComponent<HeadTrigger>();
        // The blow is charged to the owner's health, not to the head object, which has no Health
        // of its own here.
        trigger.owner = &zombie;
        trigger.creatureSkin = &skin;
        // The falling thing counts as critical when its layer is in this mask, so the cases switch
        // it between the ground and the interactive layer.
        trigger.criticalMask = Platform::LayerMask::Of(kGroundLayer);
        head.SetActive(true);
        Platform::SceneObject& thing = Box("Thing", {0.0f, 1.0f}, {0.3f, 0.3f}, c.critical ? kGroundLayer : kInteractiveLayer);
        // A Health left at its default kind is what makes the thing heavy; without one it does not
        // count as such.
        if (c.heavy)
            thing.AddComponent<Health>();
        // The thing is created above the head and does not touch it, so the contact is filled in
        // by hand. Its point is the top edge of the 0.3 high head.
        Platform::Collision2D collision;
        collision.Collider = thing.GetComponent<Platform::Collider2DComponent>()->Collider();
        collision.ContactCount = 1;
        collision.Contacts[0].Point = {0.0f, 0.15f};
        trigger.OnCollisionEnter2D(collision);
        // Checked without a step, as the trigger changes the owner's health within the call.
        EXPECT_EQ(health.Value() <= 0.0f, c.killed);
        EXPECT_EQ(health.IsKilledFromHeadBlow, c.killed);
    }

    // Five bullets are taken below, two in the loop and three for the armoured head, so eight are
    // enough even if none comes back.
    AddPool(BulletTemplate("Shot"), 8);
    auto shot = [](float aDamage) -> Bullet& {
        Bullet& bullet = *Kelmont::KelPool::Get<Bullet>("Shot", Platform::Vec3());
        bullet.Execute({0.0f, 0.0f}, 0.0f, 0.0f, aDamage, 0.0f);
        return bullet;
    };
    for (const bool helmet : {true, false}) {
        Platform::SceneObject& zombie = MakeThing("Zombie", 10.0f);
        auto& skin = zombie.AddComponent<CreatureSkin>();
        WearHelmet(zombie, skin, helmet);
        Wake(zombie);
        // This zone has no Health of its own, so nothing absorbs the shot and only the helmet
        // decides.
        Platform::SceneObject& zone = Platform::SceneObject::Create("Head Zone");
        auto& headshot = zone.AddComponent<HeadshotTrigger>();
        headshot.owner = &zombie;
        headshot.creatureSkin = &skin;
        Bullet& bullet = shot(10.0f);
        headshot.OnTriggerEnter2D(*bullet.GetComponent<Platform::Collider2DComponent>()->Collider());
        EXPECT_EQ(bullet.Headshot, !helmet) << (helmet ? "a helmet stops headshots" : "a bare head");
    }
    // A head with its own health takes the shots' damage first; one headshot in its life.
    Platform::SceneObject& zone = MakeThing("Armoured Head", 15.0f);
    auto& headshot = zone.AddComponent<HeadshotTrigger>();
    Wake(zone, false);
    // The head has 15, so the first shot leaves 5 and is absorbed. The second takes more than is
    // left and counts as the headshot, and the third finds that one headshot already used.
    Bullet& first = shot(10.0f);
    headshot.OnTriggerEnter2D(*first.GetComponent<Platform::Collider2DComponent>()->Collider());
    EXPECT_FALSE(first.Headshot);
    Bullet& second = shot(10.0f);
    headshot.OnTriggerEnter2D(*second.GetComponent<Platform::Collider2DComponent>()->Collider());
    EXPECT_TRUE(second.Headshot);
    Bullet& third = shot(10.0f);
    headshot.OnTriggerEnter2D(*third.GetComponent<Platform::Collider2DComponent>()->Collider());
    EXPECT_FALSE(third.Headshot);
}

TEST_F(MeleeTest, AGroundMarkerRemovesItsSprite) {
    Platform::SceneObject& floor = Platform::SceneObject::Create("Floor");
    // Kept inactive until both components are on it, so that the marker finds the sprite when it
    // wakes.
    floor.SetActive(false);
    floor.AddComponent<Platform::SpriteRenderer>();
    floor.AddComponent<Ground>();
    floor.SetActive(true);
    // The sprite's absence is checked after a frame, which gives a deferred removal time to
    // finish.
    _harness->Step(1);
    EXPECT_EQ(floor.GetComponent<Platform::SpriteRenderer>(), nullptr);
}
