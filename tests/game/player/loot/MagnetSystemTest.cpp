/*
 * Checks how pick-ups are pulled to a magnet, collected into the inventory beside it and removed
 * from the level, and when a head changes its layer. SetUp places one magnet at the origin; a test
 * then puts pick-ups at chosen distances, advances the world with Step and reads velocity, money
 * or active state. One step is 0.02 s, as five of them make up 0.1 s, so the delays are counted in
 * steps. Outcomes follow from distance: within 0.5 a pick-up is taken, from there to 1 it can only
 * be pulled, and further out it is left alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "game/core/data/ThingPreset.h"
#include "game/core/data/ThingsDB.h"
#include "game/core/scenarios/Menu.h"
#include "game/core/scenarios/Service.h"
#include "game/player/items/Inventory.h"
#include "game/player/loot/Collectable.h"
#include "game/player/loot/CollectableHead.h"
#include "game/player/loot/Magnet.h"
#include "game/player/loot/MagnetSystem.h"
#include "game/player/loot/Magnetable.h"
#include "game/progress/AchievementsService.h"
#include "game/progress/ChallengesService.h"
#include "game/progress/TrackService.h"
#include "platform/core/LayerMask.h"
#include "platform/core/LogSink.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/Body2DComponent.h"
#include "platform/physics/ShapeComponents2D.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/game/player/HeroWorld.h"

using namespace Vexmire;
using HeroTesting::HeroWorld;

namespace {

// A magnet with the Part's defaults (radius 1, hit radius 0.5, force 10) at the origin, pick-ups
// of a coin worth 5 and a pack of 12 rounds, the database holding both, and the services the
// magnet reports to.
class MagnetSystemTest : public HeroWorld {
protected:
    // The database is assigned before Initialize, and the holder gets its magnet and inventory
    // before AddEntity, so each is complete when it is handed over. Without gravity, a pick-up's
    // velocity comes from the pull alone, which is what the velocity checks rely on.
    void SetUp() override {
        HeroWorld::SetUp();
        Platform::Physics2D::World().SetGravity({0.0f, 0.0f});
        coin = Thing("coin", ThingKind::Money, 5);
        ammo = Thing("ammo", ThingKind::Ammo, 12);
        database = std::make_shared<ThingsDB>();
        database->things = {coin, ammo};
        services = std::make_shared<Service>();
        Kelmont::KelEngine::Add(services, 2);
        track = services->Create<TrackService>().Get<TrackService>();
        services->Create<AchievementsService>(); // reported to with the money held
        magnets = &Kelmont::KelEngine::Add<MagnetSystem>(MagnetSystem::kPriority);
        magnets->ThingsDB = database;
        magnets->Initialize();
        Platform::SceneObject& holder = Platform::SceneObject::Create("Hero");
        holder.AddComponent<Kelmont::KelEntity>();
        magnet = &holder.AddComponent<Magnet>();
        inventory = &holder.AddComponent<Inventory>();
        Kelmont::KelEngine::AddEntity(holder);
        TickEngine();
    }

    // The quantity is what one pick-up adds to the inventory: a single coin of 5 brings Money() to
    // 5, not 1.
    static std::shared_ptr<ThingPreset> Thing(const std::string& aName, ThingKind aKind, int aQuantity) {
        auto thing = std::make_shared<ThingPreset>();
        thing->SetName(aName);
        thing->kind = aKind;
        thing->canStack = true;
        thing->consumable.quantity = aQuantity;
        return thing;
    }

    // A pick-up at (aX, aY); started (as a drop is) when aStart.
    Collectable& Pickup(float aX, float aY, const std::shared_ptr<ThingPreset>& aThing, bool aStart, float aDelay = 0.5f) {
        Platform::SceneObject& object = Platform::SceneObject::Create("Pickup");
        object.GetTransform().SetPosition({aX, aY, 0.0f});
        object.AddComponent<Kelmont::KelEntity>();
        object.AddComponent<Platform::SpriteRenderer>();
        object.AddComponent<Platform::Body2DComponent>();
        object.AddComponent<Platform::CircleCollider2DComponent>().radius = 0.1f;
        auto& magnetable = object.AddComponent<Magnetable>();
        magnetable.magnetismDelay = aDelay;
        auto& collectable = object.AddComponent<Collectable>();
        collectable.preset = aThing;
        collectable.autoCollect = true;
        Kelmont::KelEngine::AddEntity(object);
        // Spawn makes a pick-up eligible for the pull once its delay is over; without it the
        // pick-up can still be taken on touch.
        if (aStart)
            magnetable.Spawn();
        return collectable;
    }
    static Platform::Vec2 VelocityOf(Collectable& aPickup) {
        return aPickup.GetSceneObject().GetComponent<Platform::Body2DComponent>()->Body().Velocity();
    }
    int Money() const { return inventory->GetQuantityBy(ThingKind::Money); }

    std::shared_ptr<ThingPreset> coin;
    std::shared_ptr<ThingPreset> ammo;
    std::shared_ptr<ThingsDB> database;
    std::shared_ptr<Service> services;
    TrackService* track = nullptr;
    MagnetSystem* magnets = nullptr;
    Magnet* magnet = nullptr;
    Inventory* inventory = nullptr;
};

} // namespace

// At 0.1 the coin lies inside the hit radius of 0.5. One step is far shorter than the 0.5 s delay,
// so the delay holds back only the pull, not the collecting.
TEST_F(MagnetSystemTest, ACoinAtTheFeetIsTakenAtOnceBeforeItsPullDelay) {
    Collectable& dropped = Pickup(0.1f, 0.0f, coin, true);
    Step(1);
    EXPECT_EQ(Money(), 5);
    EXPECT_FALSE(dropped.GetSceneObject().IsActiveSelf()) << "it left the level";
    EXPECT_FALSE(dropped.GetSceneObject().GetComponent<Kelmont::KelEntity>()->IsAddedToEngine());
}

// Distance 0.9 of radius 1: pulled at 10 × (1 − 0.9 / 1.1), half of it after one blend from rest.
TEST_F(MagnetSystemTest, ACoinInRangeIsPulledByItsDistanceBlendedWithItsVelocity) {
    Collectable& near = Pickup(0.9f, 0.0f, coin, true, 0.0f);
    // 0.9 / 1.1 is about 0.818, which leaves 0.182 of the force of 10, so about 1.818. The first
    // step mixes that with a velocity of zero, giving about 0.909 towards the magnet, hence the
    // minus sign below.
    const float pull = 10.0f * (1.0f - 0.9f / 1.1f);
    EXPECT_NEAR(pull, 1.818f, 0.001f);
    Step(1);
    EXPECT_TRUE(near.GetSceneObject().GetComponent<Magnetable>()->IsMagneting());
    EXPECT_TRUE(near.GetSceneObject().GetComponent<Platform::CircleCollider2DComponent>()->isTrigger) << "it flies through the level";
    EXPECT_NEAR(VelocityOf(near).x, -pull * 0.5f, 0.05f);
    EXPECT_NEAR(VelocityOf(near).y, 0.0f, 0.01f);
    // Beyond the radius the pull ends and the colliders are solid again.
    Collectable& far = Pickup(1.2f, 0.0f, coin, true, 0.0f);
    Step(1);
    EXPECT_FALSE(far.GetSceneObject().GetComponent<Magnetable>()->IsMagneting());
    EXPECT_NEAR(VelocityOf(far).x, 0.0f, 0.001f);
}

TEST_F(MagnetSystemTest, APickupStillInItsDelayOrNeverStartedIsNotPulledButTakenOnTouch) {
    // Both start at 0.8, inside the pull radius but outside the hit radius, so the velocity checks
    // are not cut short by the pick-up being taken.
    Collectable& waiting = Pickup(0.8f, 0.0f, coin, true, 0.5f);
    Collectable& placed = Pickup(0.0f, 0.8f, coin, false);
    Step(5);
    EXPECT_NEAR(VelocityOf(waiting).x, 0.0f, 0.001f) << "0.1 s of its 0.5 s delay passed";
    EXPECT_NEAR(VelocityOf(placed).y, 0.0f, 0.001f);
    // Thirty steps in all are 0.6 s, just past the delay of 0.5 s.
    Step(25);
    EXPECT_LT(VelocityOf(waiting).x, -0.5f) << "the delay is over";
    EXPECT_NEAR(VelocityOf(placed).y, 0.0f, 0.001f) << "never started: never pulled";
    placed.GetTransform().SetPosition({0.0f, 0.4f, 0.0f});
    Step(1);
    EXPECT_FALSE(placed.GetSceneObject().IsActiveSelf()) << "taken on touch";
}

TEST_F(MagnetSystemTest, AnAmmunitionPackCountsItsRoundsAndStillReportsTheMoney) {
    Pickup(0.1f, 0.0f, coin, true);
    Step(1);
    Platform::ScopedLogCapture log;
    Pickup(0.0f, 0.1f, ammo, false);
    Step(1);
    EXPECT_EQ(inventory->GetQuantityBy(ThingKind::Ammo), 12);
    EXPECT_TRUE(log.Contains("Picked up `ammo` x12, money held 5"));
    // The ammunition pick-up reports the held 5 again, and the total stays 5 rather than growing
    // to 10.
    EXPECT_EQ(track->MoneyCollected(), 5);
}

TEST_F(MagnetSystemTest, APickupWithAPlaceDelayHidesThatLongUnpullableThenLeaves) {
    Collectable& pickup = Pickup(0.2f, 0.0f, coin, true, 0.0f);
    pickup.delayBeforePlaceToPool = 0.5f;
    Step(1);
    EXPECT_EQ(Money(), 5);
    EXPECT_TRUE(pickup.IsPaused);
    EXPECT_FALSE(pickup.Sprite->IsEnabled());
    EXPECT_FALSE(pickup.GetSceneObject().GetComponent<Magnetable>()->IsAvail());
    // With the step above this makes 24 steps, or 0.48 s; the two further steps reach 0.52 s and
    // pass the 0.5 s limit. The pick-up lies within the hit radius all this while, yet the money
    // stays at 5.
    Step(23);
    EXPECT_TRUE(pickup.GetSceneObject().IsActiveSelf()) << "0.48 s";
    EXPECT_EQ(Money(), 5) << "collected once";
    Step(2);
    EXPECT_FALSE(pickup.GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(pickup.Sprite->IsEnabled()) << "its picture is back for its next life";
}

TEST_F(MagnetSystemTest, APickupOfAThingMissingFromTheDatabaseWarnsOnceAndStays) {
    Platform::ScopedLogCapture log;
    // This one has a preset that database->things does not list; the next has no preset and is
    // reported as none. Three steps give one warning for each, so the warning is tied to the
    // pick-up and not repeated every step.
    Collectable& stranger = Pickup(0.1f, 0.0f, Thing("stranger", ThingKind::Money, 7), true);
    Collectable& empty = Pickup(-0.1f, 0.0f, nullptr, true);
    Step(3);
    EXPECT_EQ(Money(), 0);
    EXPECT_TRUE(stranger.GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(empty.GetSceneObject().IsActiveSelf());
    EXPECT_EQ(log.Count("The thing `stranger` of `Pickup` is not in the things database"), 1);
    EXPECT_EQ(log.Count("The thing `none` of `Pickup` is not in the things database"), 1);
}

TEST_F(MagnetSystemTest, AnInactiveMagnetNeitherPullsNorCollects) {
    magnet->isActive = false;
    // Close enough to be taken and with no delay to wait for, so only isActive can hold it back.
    Collectable& pickup = Pickup(0.1f, 0.0f, coin, true, 0.0f);
    Step(2);
    EXPECT_EQ(Money(), 0);
    EXPECT_TRUE(pickup.GetSceneObject().IsActiveSelf());
}

TEST_F(MagnetSystemTest, CleanupSendsEveryPickupAway) {
    // Both lie 3 from the magnet, out of its reach, so it is Cleanup that deactivates them,
    // whether started or not.
    Collectable& a = Pickup(3.0f, 0.0f, coin, true);
    Collectable& b = Pickup(-3.0f, 0.0f, ammo, false);
    magnets->Cleanup();
    EXPECT_FALSE(a.GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(b.GetSceneObject().IsActiveSelf());
}

// A head moves to "Collectable" only while its kind's challenge is in the level and open.
TEST_F(MagnetSystemTest, AHeadTurnsCollectableOnlyWithItsOpenChallenge) {
    auto& challenges = *services->Create<ChallengesService>().Get<ChallengesService>();
    challenges.SetLevelChallenges({ChallengeId::CollectZombieHeads, ChallengeId::CollectSkeletonHeads}, {});
    challenges.SetAchieved(ChallengeId::CollectZombieHeads);
    const int collectable = Platform::LayerMask::NameToLayer("Collectable");
    struct Case {
        CollectableHead::HeadKind kind;
        bool collectable;
    };
    // Zombie is in the level but already achieved, Robot is not in the level, and Skeleton is in
    // it and still open, so only Skeleton may change layer.
    for (const Case& c : {Case{CollectableHead::HeadKind::Zombie, false}, Case{CollectableHead::HeadKind::Robot, false},
                          Case{CollectableHead::HeadKind::Skeleton, true}}) {
        Platform::SceneObject& head = Platform::SceneObject::Create("Head");
        head.SetLayer(0);
        head.AddComponent<CollectableHead>().kind = c.kind;
        Step(1);
        EXPECT_EQ(head.GetLayer() == collectable, c.collectable) << static_cast<int>(c.kind);
        head.GetComponent<CollectableHead>()->SetCollected(true);
        Step(1);
        EXPECT_FALSE(head.IsActiveSelf()) << "gone 0.01 s after it was collected";
    }
}
