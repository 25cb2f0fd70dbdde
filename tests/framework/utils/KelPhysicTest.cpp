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
    auto& wall = world.CreateBoxCollider(nullptr, Vec2(1, 1));
    EXPECT_FLOAT_EQ(KelPhysic::GetCollisionForce(body, wall), 12.0f);
    body.SetVelocity(Vec2(3, 0));
    EXPECT_FLOAT_EQ(KelPhysic::GetCollisionForce(body, wall), 0.0f);

    BodyDef2D otherDef;
    otherDef.Mass = 3.0f;
    otherDef.Velocity = Vec2(1, 1);
    otherDef.Position = Vec2(10, 0);
    Platform::Body2D& other = world.CreateBody(otherDef);
    auto& otherBox = world.CreateBoxCollider(&other, Vec2(1, 1));
    body.SetVelocity(Vec2(3, -2));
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
