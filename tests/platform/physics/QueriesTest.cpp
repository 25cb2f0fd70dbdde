/*
 * Checks raycasts and overlap queries against small scenes whose answers can be worked out by
 * hand. StaticBox places unit boxes without a body, so each face lies 0.5 from the given centre,
 * and no world is stepped: queries must see colliders as soon as they are placed. Calls with a
 * buffer return the number of hits written, in a defined order, while calls without one return a
 * single result that may be empty.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "platform/physics/Body2D.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PhysicsWorld.h"

using namespace Platform;

namespace {

// Layer, trigger flag and name are set before the pose; the name is what lets the tests tell which
// box was hit.
Collider2D& StaticBox(PhysicsWorld& aWorld, Vec2 aAt, int aLayer, const std::string& aName, bool aTrigger = false) {
    Collider2D& box = aWorld.CreateBoxCollider(nullptr, {1.0f, 1.0f}).SetLayer(aLayer).SetTrigger(aTrigger).SetName(aName);
    box.SetWorldPose(aAt, 0.0f);
    return box;
}

} // namespace

TEST(PhysicsQueries, RayHitsComeNearestFirstWithinTheMaskTriggersIncluded) {
    PhysicsWorld world;
    // Made out of order on purpose; layer 5 is outside the mask.
    StaticBox(world, {7.0f, 0.0f}, 1, "far");
    StaticBox(world, {3.0f, 0.0f}, 1, "trigger", true);
    StaticBox(world, {5.0f, 0.0f}, 5, "other layer");
    StaticBox(world, {2.0f, 0.0f}, 1, "near");
    StaticBox(world, {9.0f, 0.0f}, 2, "farthest");
    StaticBox(world, {4.0f, 0.0f}, 2, "middle");
    StaticBox(world, {4.0f, 3.0f}, 1, "off the ray");

    std::array<RaycastHit2D, 5> hits{};
    const int count = world.Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 20.0f, LayerMask::Of(1) | LayerMask::Of(2), hits);
    // The buffer has exactly as many slots as there are matching boxes. The count is asserted, not
    // just expected, because the loop below follows a collider pointer for each hit.
    ASSERT_EQ(count, 5);
    const char* expected[] = {"near", "trigger", "middle", "far", "farthest"};
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(hits[static_cast<size_t>(i)].Collider->Name(), expected[i]);
    }
    // The nearest box is centred at 2, so its face is at 1.5, with a normal pointing back towards
    // the ray's start. The fraction is that distance over the full length: 1.5 / 20 = 0.075.
    EXPECT_NEAR(hits[0].Distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hits[0].Point.x, 1.5f, 1e-4f);
    EXPECT_NEAR(hits[0].Normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(hits[0].Fraction, 1.5f / 20.0f, 1e-5f);

    // The switch works on the whole world. On layer 1 it leaves the near and far boxes, so the far
    // one moves up to index 1.
    world.SetQueriesHitTriggers(false);
    EXPECT_EQ(world.Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 20.0f, LayerMask::Of(1), hits), 2);
    EXPECT_EQ(hits[1].Collider->Name(), "far");
}

TEST(PhysicsQueries, RayStopsAtItsLengthAndFillsNoMoreThanTheBuffer) {
    PhysicsWorld world;
    for (int i = 0; i < 6; ++i) {
        StaticBox(world, {2.0f + 2.0f * static_cast<float>(i), 0.0f}, 0, "box" + std::to_string(i));
    }
    std::array<RaycastHit2D, 3> small{};
    // Six boxes lie on an endless ray but there are three slots, so the nearest three are kept and
    // the count is capped at the buffer size.
    EXPECT_EQ(world.Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, std::numeric_limits<float>::infinity(), LayerMask::Everything(), small), 3);
    EXPECT_EQ(small[2].Collider->Name(), "box2");
    std::array<RaycastHit2D, 8> all{};
    // Near faces lie at 1.5, 3.5, 5.5 and so on, so a length of 4 reaches two boxes. Were the
    // direction's length of 2 to stretch the ray to 8, four boxes would be hit.
    EXPECT_EQ(world.Raycast({0.0f, 0.0f}, {2.0f, 0.0f}, 4.0f, LayerMask::Everything(), all), 2); // direction normalised
    EXPECT_EQ(world.Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 1.0f, LayerMask::Everything(), all), 0);
    EXPECT_FALSE(world.Raycast({0.0f, 0.0f}, {-1.0f, 0.0f}, 10.0f, LayerMask::Everything()));
}

TEST(PhysicsQueries, RayStartingInsideABoxHitsItAtDistanceZero) {
    PhysicsWorld world;
    StaticBox(world, {0.0f, 0.0f}, 0, "around");
    StaticBox(world, {3.0f, 0.0f}, 0, "ahead");
    std::array<RaycastHit2D, 4> hits{};
    ASSERT_EQ(world.Raycast({0.1f, 0.1f}, {1.0f, 0.0f}, 10.0f, LayerMask::Everything(), hits), 2);
    EXPECT_EQ(hits[0].Collider->Name(), "around");
    // A start inside a box has no entry face, so the hit reports the start point itself, a
    // distance of zero and a normal opposite to the ray. The ray then goes on to the next box.
    EXPECT_EQ(hits[0].Distance, 0.0f);
    EXPECT_NEAR(hits[0].Point.x, 0.1f, 1e-6f);
    EXPECT_NEAR(hits[0].Normal.x, -1.0f, 1e-6f);
    EXPECT_EQ(hits[1].Collider->Name(), "ahead");
}

TEST(PhysicsQueries, ZeroDirectionRayFindsTheBoxThatContainsThePoint) {
    PhysicsWorld world;
    StaticBox(world, {0.0f, 0.0f}, 0, "here");
    StaticBox(world, {3.0f, 0.0f}, 0, "elsewhere");
    // Zero times infinity is NaN in floating point, so this pair of arguments checks that a ray
    // without direction is answered as a point test.
    const RaycastHit2D hit = world.Raycast({0.2f, -0.2f}, {0.0f, 0.0f}, std::numeric_limits<float>::infinity(), LayerMask::Everything());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.Collider->Name(), "here");
    EXPECT_EQ(hit.Distance, 0.0f);
    // The point at 1.5 lies in the gap between the boxes, which end at 0.5 and begin at 2.5.
    EXPECT_FALSE(world.Raycast({1.5f, 0.0f}, {0.0f, 0.0f}, 5.0f, LayerMask::Everything()));
}

TEST(PhysicsQueries, RayReportsTheBodyOfTheHitCollider) {
    PhysicsWorld world;
    world.SetGravity({0.0f, 0.0f});
    BodyDef2D def;
    def.Position = {4.0f, 0.0f};
    Body2D& body = world.CreateBody(def);
    world.CreateCircleCollider(&body, 0.5f);
    const RaycastHit2D hit = world.Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 10.0f, LayerMask::Everything());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.Rigidbody(), &body);
    EXPECT_NEAR(hit.Distance, 3.5f, 1e-4f);
}

TEST(PhysicsQueries, OverlapsComeInAStableOrderWithinTheMask) {
    PhysicsWorld world;
    Collider2D& first = StaticBox(world, {0.5f, 0.0f}, 0, "first");
    Collider2D& second = StaticBox(world, {-0.5f, 0.0f}, 0, "second");
    StaticBox(world, {0.0f, 0.5f}, 3, "masked out");
    // The circle's top is at y = -0.3: inside the query radius of 0.5, but not over the origin.
    // That is why it appears in the circle query and not in the point query below.
    Collider2D& third = world.CreateCircleCollider(nullptr, 0.3f).SetName("third");
    third.SetWorldPose({0.0f, -0.6f}, 0.0f);
    StaticBox(world, {5.0f, 0.0f}, 0, "far away");
    const LayerMask mask = LayerMask::Of(0);

    std::array<Collider2D*, 8> found{};
    // The same query is repeated to show that its order does not change between calls; the results
    // come in the order the colliders were created.
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(world.OverlapCircle({0.0f, 0.0f}, 0.5f, mask, found), 3);
        EXPECT_EQ(found[0], &first);
        EXPECT_EQ(found[1], &second);
        EXPECT_EQ(found[2], &third);
    }
    EXPECT_EQ(world.OverlapCircle({0.0f, 0.0f}, 0.5f, mask), &first);
    std::array<Collider2D*, 1> one{};
    // Three colliders match, yet the count is the number written, not the number found.
    EXPECT_EQ(world.OverlapCircle({0.0f, 0.0f}, 0.5f, mask, one), 1);

    // The origin lies on the shared edge of the first two boxes and on the bottom edge of the
    // third, so points on a border count as inside.
    ASSERT_EQ(world.OverlapPoint({0.0f, 0.0f}, LayerMask::Everything(), found), 3);
    EXPECT_EQ(found[0], &first);
    EXPECT_EQ(found[1], &second);
    EXPECT_EQ(found[2]->Name(), "masked out");
    EXPECT_EQ(world.OverlapPoint({3.0f, 3.0f}, LayerMask::Everything()), nullptr);
}

TEST(PhysicsQueries, DisabledCollidersAndEdgesBehave) {
    PhysicsWorld world;
    Collider2D& box = StaticBox(world, {2.0f, 0.0f}, 0, "box");
    EdgeCollider2D& wall = world.CreateEdgeCollider(nullptr, {{4.0f, -1.0f}, {4.0f, 1.0f}});
    wall.SetName("wall");
    // The box's face at 1.5 is nearer than the wall at 4, so a hit on the wall proves the disabled
    // box was skipped.
    box.SetEnabled(false);
    const RaycastHit2D hit = world.Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 10.0f, LayerMask::Everything());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.Collider->Name(), "wall");
    EXPECT_NEAR(hit.Distance, 4.0f, 1e-4f);
    EXPECT_EQ(world.OverlapPoint({2.0f, 0.0f}, LayerMask::Everything()), nullptr);
    box.SetEnabled(true);
    EXPECT_EQ(world.OverlapPoint({2.0f, 0.0f}, LayerMask::Everything()), &box);
}
