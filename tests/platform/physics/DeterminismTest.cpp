/*
 * Runs one physics scene twice with the same step and seed and demands identical bytes, then once
 * with another seed and demands a difference. Simulate builds the world from a small number
 * generator, steps it 300 times and returns the impact velocities that Trace recorded on the ramp,
 * followed by the final pose of each body. A drift in solver order or arithmetic therefore shows
 * up in the returned vector.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/physics/Body2D.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/ContactHandler2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsWorld.h"

using namespace Platform;

namespace {

struct Trace : ContactHandler2D {
    void OnCollisionEnter2D(const Collision2D& aCollision) override {
        Numbers.push_back(aCollision.RelativeVelocity.x);
        Numbers.push_back(aCollision.RelativeVelocity.y);
    }
    std::vector<float> Numbers;
};

/// A heap of boxes and balls tumbling onto a ramp, with a swinging chain; returns every number.
std::vector<float> Simulate(float aStep, unsigned aSeed) {
    PhysicsWorld world;
    Trace trace;
    Collider2D& ramp = world.CreateBoxCollider(nullptr, {30.0f, 1.0f});
    ramp.SetWorldPose({0.0f, 0.0f}, -10.0f);
    ramp.SetTarget(&trace);
    unsigned state = aSeed;
    auto next = [&]() {
        // Unsigned overflow wraps by definition, so the sequence depends on the seed alone. The
        // top 24 of 32 bits are kept, which a float holds exactly: a state of 2^31 gives 2^23 /
        // 2^24 = 0.5, and the result stays below 1.
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    std::vector<Body2D*> bodies;
    for (int i = 0; i < 30; ++i) {
        BodyDef2D def;
        def.Position = {next() * 10.0f - 5.0f, 3.0f + static_cast<float>(i) * 0.8f};
        def.Rotation = next() * 90.0f;
        Body2D& body = world.CreateBody(def);
        if (i % 2 == 0) {
            world.CreateBoxCollider(&body, {0.5f + next(), 0.5f});
        } else {
            world.CreateCircleCollider(&body, 0.3f + next() * 0.3f).SetBounciness(0.3f);
        }
        bodies.push_back(&body);
    }
    Body2D* previous = nullptr;
    for (int i = 0; i < 5; ++i) {
        BodyDef2D def;
        def.Position = {8.0f + static_cast<float>(i) * 0.6f, 8.0f};
        Body2D& link = world.CreateBody(def);
        world.CreateBoxCollider(&link, {0.5f, 0.1f});
        // The first link has no previous body and is pinned to the world. Links sit 0.6 apart, so
        // an anchor at -0.3 lies midway between two neighbours.
        world.CreateHingeJoint(link, previous).SetAnchor({-0.3f, 0.0f});
        previous = &link;
        bodies.push_back(&link);
    }
    for (int i = 0; i < 300; ++i) {
        world.Step(aStep);
    }
    std::vector<float> numbers = trace.Numbers;
    for (const Body2D* body : bodies) {
        numbers.push_back(body->Position().x);
        numbers.push_back(body->Position().y);
        numbers.push_back(body->Rotation());
    }
    return numbers;
}

} // namespace

TEST(PhysicsDeterminism, TwoRunsWithTheSameStepAndSeedGiveTheSameNumbers) {
    const std::vector<float> first = Simulate(1.0f / 60.0f, 7u);
    const std::vector<float> second = Simulate(1.0f / 60.0f, 7u);
    ASSERT_EQ(first.size(), second.size());
    // Comparing bytes is stricter than comparing floats: 0.0 and -0.0 would count as different.
    // The sizes are asserted first because memcmp reads the first vector's length from both.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    const std::vector<float> other = Simulate(1.0f / 60.0f, 8u);
    EXPECT_NE(first, other);
}
