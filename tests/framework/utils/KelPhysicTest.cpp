/*
 * Checks the collision force and the explosion push, first on bodies in a private physics world
 * and then through scene components in the shared one. Gravity is switched off wherever a world is
 * stepped, so a body's velocity comes only from what the test gave it. An explosion force shows up
 * as velocity only after a step.
 */
#include <gtest/gtest.h>

#include "framework/utils/KelPhysic.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"

using Kelmont::KelPhysic;
using Platform::BodyDef2D;
using Platform::Vec2;

TEST(KelPhysic, CollisionForceMultipliesTheVelocityComponents) {
    Platform::PhysicsWorld world;
    BodyDef2D def;
    def.Mass = 2.0f;
    def.Velocity = Vec2(3, -2);
    Platform::Body2D& body = world.CreateBody(def);
    // The wall has no body, so only the moving body's mass and velocity count: 2 * |3 * -2| = 12.
    auto& wall = world.CreateBoxCollider(nullptr, Vec2(1, 1));
    EXPECT_FLOAT_EQ(KelPhysic::GetCollisionForce(body, wall), 12.0f);
    // The components are multiplied with each other, so motion along a single axis gives no force,
    // however fast it is.
    body.SetVelocity(Vec2(3, 0));
    EXPECT_FLOAT_EQ(KelPhysic::GetCollisionForce(body, wall), 0.0f);

    BodyDef2D otherDef;
    otherDef.Mass = 3.0f;
    otherDef.Velocity = Vec2(1, 1);
    otherDef.Position = Vec2(10, 0);
    Platform::Body2D& other = world.CreateBody(otherDef);
    auto& otherBox = world.CreateBoxCollider(&other, Vec2(1, 1));
    body.SetVelocity(Vec2(3, -2));
    // Both masses (3 and 2) multiply the components of the relative velocity: 3 * 2 * 2 * 3 = 36.
    EXPECT_FLOAT_EQ(KelPhysic::GetCollisionForce(body, otherBox), 3.0f * 2.0f * 2.0f * 3.0f); // dv (2, -3)
}

TEST(KelPhysic, ExplosionPushFallsOffLinearly) {
    Platform::PhysicsWorld world;
    world.SetGravity(Vec2(0, 0));
    BodyDef2D def;
    def.Position = Vec2(3, 0);
    def.Mass = 1.0f;
    Platform::Body2D& near = world.CreateBody(def);
    world.CreateBoxCollider(&near, Vec2(0.5f, 0.5f));
    // The definition is reused, so this body also has mass 1; at distance 20 it lies outside the
    // radius of 4 and must stay at rest.
    def.Position = Vec2(0, 20);
    Platform::Body2D& far = world.CreateBody(def);
    world.CreateBoxCollider(&far, Vec2(0.5f, 0.5f));

    KelPhysic::AddExplosionForce(near, Platform::Vec3(0, 0, 0), 100.0f, 4.0f);
    KelPhysic::AddExplosionForce(far, Platform::Vec3(0, 0, 0), 100.0f, 4.0f);
    world.Step(0.02f);
    // k = 1 - 3 / 4 = 0.25: a force of 25 N along +x for one 0.02 s step on 1 kg.
    EXPECT_NEAR(near.Velocity().x, 0.5f, 1e-4f);
    EXPECT_NEAR(near.Velocity().y, 0.0f, 1e-5f);
    EXPECT_NEAR(far.Velocity().y, 0.0f, 1e-6f);
}

#include "platform/physics/Body2DComponent.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/ShapeComponents2D.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/testing/TestHarness.h"

TEST(KelPhysic, ComponentFormsUseTheObjectsPlace) {
    Platform::TestHarness harness;
    // harness.Step below would otherwise add falling speed to the crate before the collision force
    // is read.
    Platform::Physics2D::World().SetGravity(Vec2(0, 0));
    auto& crate = Platform::SceneObject::Create("crate");
    crate.GetTransform().SetPosition({0, 3, 4}); // 5 from the origin, z included
    auto& body = crate.AddComponent<Platform::Body2DComponent>();
    body.Body().SetVelocity(Vec2(3, -2));
    body.Body().SetMass(2.0f);
    auto& wall = Platform::SceneObject::Create("wall");
    wall.GetTransform().SetPosition({50, 0, 0});
    auto& wallBox = wall.AddComponent<Platform::BoxCollider2DComponent>();
    harness.Step(1);
    EXPECT_FLOAT_EQ(KelPhysic::GetCollisionForce(body, wallBox), 12.0f);

    // The speed left from the collision check is cleared so that the result is the explosion's
    // push alone. The z offset lengthens the distance to 5 and so weakens the push, but the push
    // itself has only x and y.
    body.Body().SetVelocity(Vec2(0, 0));
    KelPhysic::AddExplosionForce(body, Platform::Vec3(0, 0, 0), 100.0f, 10.0f);
    Platform::Physics2D::World().Step(0.02f);
    // k = 1 - 5 / 10; dir = (0, 3 / 5): 30 N up on 2 kg for 0.02 s.
    EXPECT_NEAR(body.Body().Velocity().y, 0.3f, 1e-4f);
    EXPECT_NEAR(body.Body().Velocity().x, 0.0f, 1e-6f);
}
