#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "game/creatures/CreatureVisionSystem.h"
#include "game/creatures/ObjectPart.h"
#include "platform/core/LogSink.h"
#include "tests/game/creatures/CreatureSightWorld.h"

using namespace Vexmire;
using CreatureSight::SightWorld;
using Platform::SceneObject;

namespace {

class CreatureVisionTest : public SightWorld {
protected:
    void SetUp() override {
        SightWorld::SetUp();
        system.AddedToEngine();
        harness.Step(60); // a second of game time: the first selection is due at once
    }
    void TearDown() override {
        system.RemovedFromEngine();
        SightWorld::TearDown();
    }
    // aFrames frames, the vision system running in each.
    void Run(int aFrames) {
        for (int i = 0; i < aFrames; ++i) {
            harness.Step(1);
            system.Execute();
        }
    }

    CreatureVisionSystem system;
};

// What the zombie at x 0 sees decides its alert: the nearest enemy, or an alerted friend whose
// alert is nearer; a friend that is not alert changes nothing.
TEST_F(CreatureVisionTest, TheSmallestKeyInViewDecidesTheAlert) {
    enum class Thing { Enemy, Friend, AlertedFriend };
    struct Seen {
        Thing thing;
        float x;
    };
    struct Case {
        const char* name;
        std::vector<Seen> seen;
        bool alert;
        int target; // index into seen of the thing the alert points at (or takes over from); -1 none
        bool inSight;
        float direction;
    };
    const std::vector<Case> cases = {
        {"enemies at 3 and 5", {{Thing::Enemy, 5.0f}, {Thing::Enemy, 3.0f}}, true, 1, true, 1.0f},
        {"an enemy at 4, an alerted friend keyed 2", {{Thing::Enemy, 4.0f}, {Thing::AlertedFriend, -1.0f}}, true, 1, false, -1.0f},
        {"a friend not alert", {{Thing::Friend, -1.5f}}, false, -1, false, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CreatureVision& vision = MakeZombie(0.0f, std::string("Zombie ") + c.name);
        SceneObject& faraway = MakeHero(30.0f, "Faraway hero");
        std::vector<SceneObject*> objects;
        for (const Seen& seen : c.seen) {
            if (seen.thing == Thing::Enemy) {
                objects.push_back(&MakeHero(seen.x));
            } else {
                CreatureVision& friendVision = MakeZombie(seen.x, "Friend");
                if (seen.thing == Thing::AlertedFriend) {
                    friendVision.IsAlert = true;
                    friendVision.AlertId = 2.0f;
                    friendVision.AlertTime = 0.75f;
                    friendVision.AlertEntity = faraway.GetComponent<Kelmont::KelEntity>();
                }
                objects.push_back(&friendVision.GetSceneObject());
            }
            See(vision, *objects.back());
        }
        vision.SelectTarget();
        EXPECT_EQ(vision.IsAlert, c.alert);
        if (c.target < 0) {
            EXPECT_EQ(vision.AlertEntity.Get(), nullptr);
            EXPECT_FALSE(vision.alarmIndicator->IsVisible());
            continue;
        }
        SceneObject& target = *objects[static_cast<size_t>(c.target)];
        EXPECT_EQ(vision.InSight, c.inSight);
        EXPECT_EQ(vision.AlertEntityIsFriend, !c.inSight);
        EXPECT_EQ(vision.AlertDirection, c.direction);
        EXPECT_TRUE(vision.alarmIndicator->IsVisible());
        if (c.inSight) {
            EXPECT_EQ(vision.AlertEntity.Get(), target.GetComponent<Kelmont::KelEntity>());
            EXPECT_FLOAT_EQ(vision.AlertId, 3.0f);
            EXPECT_FLOAT_EQ(vision.AlertTime, Now());
        } else {
            EXPECT_EQ(vision.AlertEntity.Get(), faraway.GetComponent<Kelmont::KelEntity>()) << "the friend's target";
            EXPECT_FLOAT_EQ(vision.AlertId, 2.0f);
            EXPECT_FLOAT_EQ(vision.AlertTime, 0.75f) << "the friend's start";
        }
    }
}

// The visible list follows the sensor; a destroyed object leaves no lost event, and the next
// selection drops its dead handle; a destroyed alert target reads none.
TEST_F(CreatureVisionTest, TheVisibleListFollowsTheSensorAndDropsTheDestroyed) {
    CreatureVision& vision = MakeZombie(0.0f);
    SceneObject& hero = MakeHero(2.0f);
    SceneObject& plain = SceneObject::Create("Rock");
    See(vision, plain);
    See(vision, hero);
    See(vision, hero);
    ASSERT_EQ(vision.visibleList.size(), 2u) << "a thing without a health is not kept; one seen twice is held twice";
    Lose(vision, hero);
    EXPECT_EQ(vision.visibleList.size(), 1u) << "one loss takes one";
    EXPECT_TRUE(vision.IsVisible(hero.GetComponent<Health>()));
    vision.SelectTarget();
    ASSERT_EQ(vision.AlertEntity.Get(), hero.GetComponent<Kelmont::KelEntity>());
    Kelmont::KelEngine::RemoveEntity(*hero.GetComponent<Kelmont::KelEntity>());
    Platform::Destroy(&hero);
    harness.Step(1);
    EXPECT_EQ(vision.AlertEntity.Get(), nullptr);
    vision.SelectTarget();
    EXPECT_TRUE(vision.visibleList.empty());
}

// With nothing in view an alert only ages: it ends 8.5 s after its start, showing the lost sign.
TEST_F(CreatureVisionTest, AnAlertWithNothingInViewEndsEightAndAHalfSecondsAfterItsStart) {
    CreatureVision& vision = MakeZombie(0.0f);
    SceneObject& hero = MakeHero(40.0f);
    vision.RaiseAlert(*hero.GetComponent<Kelmont::KelEntity>(), true);
    const float start = vision.AlertTime;
    Run(500); // 8.33 s
    EXPECT_TRUE(vision.IsAlert);
    EXPECT_FLOAT_EQ(vision.AlertId, 40.0f) << "the distance is refreshed";
    EXPECT_FALSE(vision.lostIndicator->IsVisible());
    while (vision.IsAlert && Now() - start < 9.0f)
        Run(1);
    EXPECT_FALSE(vision.IsAlert);
    EXPECT_GT(Now() - start, CreatureVisionSystem::kAlertDuration);
    EXPECT_LT(Now() - start, CreatureVisionSystem::kAlertDuration + 0.02f);
    EXPECT_TRUE(vision.lostIndicator->IsVisible());
    EXPECT_TRUE(vision.lostIndicator->GetSceneObject().IsActiveSelf());
}

// A target gone from the world: the alert counts its last distance down, in seconds.
TEST_F(CreatureVisionTest, AnAlertWhoseTargetIsGoneCountsItsLastDistanceDown) {
    CreatureVision& vision = MakeZombie(0.0f);
    SceneObject& hero = MakeHero(1.5f);
    vision.RaiseAlert(*hero.GetComponent<Kelmont::KelEntity>(), true);
    EXPECT_FLOAT_EQ(vision.AlertId, 1.5f);
    Kelmont::KelEngine::RemoveEntity(*hero.GetComponent<Kelmont::KelEntity>());
    Platform::Destroy(&hero);
    const float gone = Now();
    Run(60);
    EXPECT_TRUE(vision.IsAlert);
    EXPECT_NEAR(vision.AlertId, 0.5f, 0.05f);
    while (vision.IsAlert && Now() - gone < 3.0f)
        Run(1);
    EXPECT_FALSE(vision.IsAlert);
    EXPECT_NEAR(Now() - gone, 1.5f, 0.05f);
    EXPECT_TRUE(vision.lostIndicator->IsVisible());
}

// Selection runs every interval from a random first time within it.
TEST_F(CreatureVisionTest, TargetsAreSelectedEveryIntervalOfGameTime) {
    CreatureVision& vision = MakeZombie(0.0f);
    EXPECT_GE(vision.SelectTargetTime, 0.0f);
    EXPECT_LE(vision.SelectTargetTime, vision.selectTargetInterval);
    Run(1);
    EXPECT_FLOAT_EQ(vision.SelectTargetTime, Now()) << "the first frame selects";
    SceneObject& hero = MakeHero(2.0f);
    See(vision, hero);
    Run(11);
    EXPECT_FALSE(vision.IsAlert) << "0.18 s: not yet";
    Run(2);
    EXPECT_TRUE(vision.IsAlert);
}

// An alert from outside (a bullet, a trigger): the same writes as a sighting, the alarm shown once.
TEST_F(CreatureVisionTest, AnAlertRaisedFromOutsidePointsAtItsSource) {
    CreatureVision& vision = MakeZombie(0.0f);
    SceneObject& hero = MakeHero(-3.0f);
    vision.RaiseAlert(*hero.GetComponent<Kelmont::KelEntity>(), false);
    EXPECT_TRUE(vision.IsAlert);
    EXPECT_FALSE(vision.InSight);
    EXPECT_FALSE(vision.AlertEntityIsFriend);
    EXPECT_EQ(vision.AlertDirection, -1.0f);
    EXPECT_FLOAT_EQ(vision.AlertId, 3.0f);
    EXPECT_TRUE(vision.alarmIndicator->IsVisible());
    const float shown = vision.alarmIndicator->ShowTime();
    harness.Step(6);
    vision.RaiseAlert(*hero.GetComponent<Kelmont::KelEntity>(), true);
    EXPECT_TRUE(vision.InSight);
    EXPECT_FLOAT_EQ(vision.alarmIndicator->ShowTime(), shown) << "already alert: the alarm is not shown again";
}

// The on-screen flag follows the checker; without one the vision says so and the flag stays false.
TEST_F(CreatureVisionTest, TheOnScreenFlagFollowsTheCheckerOrWarnsWithoutOne) {
    CreatureVision& seen = MakeZombie(0.0f, "Seen");
    seen.onScreenChecker->OnBecameVisible();
    EXPECT_TRUE(seen.IsOnScreen);
    seen.onScreenChecker->OnBecameInvisible();
    EXPECT_FALSE(seen.IsOnScreen);

    Platform::ScopedLogCapture log;
    CreatureVision& blind = MakeZombie(0.0f, "Blind", false);
    EXPECT_TRUE(log.Contains("OnScreenChecker is null for the object `Blind`.")) << "the warning names the object";
    EXPECT_FALSE(blind.IsOnScreen);
}

// A vision lacking its sensor or its lost sign warns at wake, naming the creature, and works on:
// it sees nothing, and its alerts end without a sign.
TEST_F(CreatureVisionTest, AVisionWithoutSensorOrLostSignWarnsAndCarriesOn) {
    Platform::ScopedLogCapture log;
    SceneObject& zombie = SceneObject::Create("Bare");
    zombie.SetActive(false);
    AddHealth(zombie, CreatureGroup::Zombie, CreatureGroup::Zombie, CreatureGroup::Player);
    zombie.AddComponent<CreatureAnimation>();
    auto& vision = zombie.AddComponent<CreatureVision>();
    zombie.SetActive(true);
    Kelmont::KelEngine::AddEntity(zombie.AddComponent<Kelmont::KelEntity>());
    EXPECT_TRUE(log.Contains("RangeSensor is null for the object `Bare`"));
    EXPECT_TRUE(log.Contains("LostIndicator is null for the object `Bare`"));
    SceneObject& hero = MakeHero(1.0f);
    vision.RaiseAlert(*hero.GetComponent<Kelmont::KelEntity>(), true);
    Kelmont::KelEngine::RemoveEntity(*hero.GetComponent<Kelmont::KelEntity>());
    Platform::Destroy(&hero);
    Run(120);
    EXPECT_FALSE(vision.IsAlert) << "the alert ended, silently";
    EXPECT_TRUE(vision.visibleList.empty());

    // A creature without a health of its own has neither friends nor enemies: it picks nothing.
    SceneObject& ghost = SceneObject::Create("Ghost");
    ghost.SetActive(false);
    auto& ghostVision = ghost.AddComponent<CreatureVision>();
    ghostVision.rangeSensor = &ghost.AddComponent<Platform::RangeSensor2D>();
    ghost.SetActive(true);
    SceneObject& near = MakeHero(1.0f, "Near hero");
    See(ghostVision, near);
    ghostVision.SelectTarget();
    EXPECT_FALSE(ghostVision.IsAlert);
}

// Signs: a second Show keeps the first start; the sign hides showTime after it, plays its hide and
// switches its object off at the end of it; at time scale 0 it stays.
TEST_F(CreatureVisionTest, ASignStaysItsTimeFromTheFirstShowAndSwitchesOffAfterItsHide) {
    CreatureIndicator& sign = MakeSign("Sign");
    sign.Show();
    const float first = sign.ShowTime();
    EXPECT_TRUE(sign.GetSceneObject().IsActiveSelf());
    harness.Step(15);
    sign.Show();
    EXPECT_FLOAT_EQ(sign.ShowTime(), first);
    harness.Step(13); // 0.47 s after the first show
    EXPECT_TRUE(sign.IsVisible());
    harness.Step(3);
    EXPECT_FALSE(sign.IsVisible()) << "0.5 s after the first show";
    EXPECT_EQ(sign.GetComponent<Kelmont::KelActor>()->AnimationName(), "hide");
    EXPECT_TRUE(sign.GetSceneObject().IsActiveSelf()) << "the hide plays first";
    harness.Step(10);
    EXPECT_FALSE(sign.GetSceneObject().IsActiveSelf()) << "switched off when the hide ended";

    CreatureIndicator& frozen = MakeSign("Frozen");
    frozen.Show();
    Platform::Time::SetTimeScale(0.0f);
    harness.Step(120);
    EXPECT_TRUE(frozen.IsVisible()) << "game time stands still";
    Platform::Time::SetTimeScale(1.0f);
}

// Object parts: the owner's health and receiver are found at wake; bags of several parts are
// collected once.
TEST_F(CreatureVisionTest, APartReportsItsOwnersHealthAndItsCollectedNeighbours) {
    SceneObject& crate = SceneObject::Create("Crate");
    Health& health = AddHealth(crate, CreatureGroup::Object, CreatureGroup::None, CreatureGroup::None);
    SceneObject& bare = SceneObject::Create("Bare owner");
    struct Case {
        const char* name;
        SceneObject* owner;
        bool hasHealth;
    };
    for (const Case& c :
         std::vector<Case>{{"owner with health", &crate, true}, {"owner without", &bare, false}, {"no owner", nullptr, false}}) {
        SCOPED_TRACE(c.name);
        SceneObject& piece = SceneObject::Create("Piece");
        piece.SetActive(false);
        auto& part = piece.AddComponent<ObjectPart>();
        part.parent = c.owner;
        piece.SetActive(true);
        EXPECT_EQ(part.HasHealth(), c.hasHealth);
        EXPECT_EQ(part.Health(), c.hasHealth ? &health : nullptr);
        EXPECT_FALSE(part.HasMeleeReceiver());
        EXPECT_EQ(ObjectPart::HealthOf(&piece), c.hasHealth ? &health : nullptr);
    }
    EXPECT_EQ(ObjectPart::HealthOf(&crate), &health) << "an object's own health first";

    auto& left = SceneObject::Create("Bag left").AddComponent<ObjectPart>();
    auto& right = SceneObject::Create("Bag right").AddComponent<ObjectPart>();
    left.neighbors = {&right};
    right.neighbors = {&left};
    EXPECT_FALSE(left.IsCollectedNeighbor());
    right.SetCollected(true);
    EXPECT_TRUE(left.IsCollectedNeighbor());
    EXPECT_FALSE(right.IsCollectedNeighbor());
    auto& lone = SceneObject::Create("Lone").AddComponent<ObjectPart>();
    EXPECT_FALSE(lone.IsCollectedNeighbor()) << "no neighbours";
}

} // namespace
