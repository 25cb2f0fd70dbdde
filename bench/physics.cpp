// Frame-time goals of the 2D physics and the rigs: a level's worth of bodies stepped once, the
// contact senses' ray fans, and a hero-sized rig posed on three tracks.
#include <benchmark/benchmark.h>

#include <array>

#include "platform/physics/Body2D.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonJson.h"

namespace {

using namespace Platform;

// Lays a wide ground box with no body, then drops bodies above it in rows of 40. The ground is one
// unit high and centred at -0.5, which puts its top at y = 0.
void MakeLevel(PhysicsWorld& aWorld, int aBodies) {
    Collider2D& ground = aWorld.CreateBoxCollider(nullptr, {400.0f, 1.0f});
    ground.SetWorldPose({0.0f, -0.5f}, 0.0f);
    for (int i = 0; i < aBodies; ++i) {
        BodyDef2D def;
        // Body 85 is column 5 of row 2: x = 5.5 - 22 = -16.5 and y = 1 + 2.2 = 3.2. Boxes and
        // circles are both 0.8 across, so neighbours 1.1 apart start without touching.
        def.Position = {static_cast<float>(i % 40) * 1.1f - 22.0f, 1.0f + static_cast<float>(i / 40) * 1.1f};
        Body2D& body = aWorld.CreateBody(def);
        if (i % 2 == 0) {
            aWorld.CreateBoxCollider(&body, {0.8f, 0.8f});
        } else {
            aWorld.CreateCircleCollider(&body, 0.4f);
        }
    }
}

void BM_StepTwoHundredBodies(benchmark::State& aState) {
    PhysicsWorld world;
    MakeLevel(world, 200);
    for (auto _ : aState) {
        // The world is not rebuilt between iterations, so later steps work on the pile as earlier
        // ones left it.
        world.Step(0.02f);
    }
}
BENCHMARK(BM_StepTwoHundredBodies);

// A character's contact scan: 2 x 4 vertical and 2 x 3 horizontal rays.
void BM_ContactSenseRays(benchmark::State& aState) {
    PhysicsWorld world;
    // This world is never stepped, so the rays meet the bodies in their starting grid.
    MakeLevel(world, 200);
    std::array<RaycastHit2D, 1> hit{};
    for (auto _ : aState) {
        for (int i = 0; i < 14; ++i) {
            // Rays 0-3 go left, 4-7 right, 8-10 up and 11-13 down.
            const Vec2 direction = i < 4 ? Vec2(-1, 0) : i < 8 ? Vec2(1, 0) : i < 11 ? Vec2(0, 1) : Vec2(0, -1);
            benchmark::DoNotOptimize(
                world.Raycast({0.3f * static_cast<float>(i % 3), 2.0f}, direction, 1.5f, LayerMask::Everything(), hit));
        }
    }
}
BENCHMARK(BM_ContactSenseRays);

void BM_RigOnThreeTracks(benchmark::State& aState) {
    // The rig is written as JSON text: a root and b1 to b39 in one chain, each parent listed
    // before its child.
    std::string text = R"({"bones": [{"name": "root"})";
    for (int i = 1; i < 40; ++i) {
        text += R"(, {"name": "b)" + std::to_string(i) + R"(", "parent": ")" +
                (i == 1 ? std::string("root") : "b" + std::to_string(i - 1)) + R"(", "x": 0.2})";
    }
    text += R"(], "animations": {)";
    for (int a = 0; a < 3; ++a) {
        text += (a > 0 ? "," : "") + std::string(R"("a)") + std::to_string(a) + R"(": {"bones": {)";
        for (int i = 1; i < 40; ++i) {
            // The angle is 0 at both ends of the second, so the loop restarts without a jump.
            text += (i > 1 ? "," : "") + std::string(R"("b)") + std::to_string(i) +
                    R"(": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 15}, {"time": 1, "angle": 0}]})";
        }
        text += "}}";
    }
    text += "}}";
    SkeletonAnimation rig(SkeletonJson::Parse(text, "bench"));
    // All three animations turn the same 39 bones, so every track has work on each of them.
    for (int track = 0; track < 3; ++track) {
        rig.State().SetAnimation(track, "a" + std::to_string(track), true);
    }
    for (auto _ : aState) {
        rig.Update(1.0f / 60.0f);
    }
}
BENCHMARK(BM_RigOnThreeTracks);

} // namespace

BENCHMARK_MAIN();
