/*
 * Checks how preset sections turn into emitter batches and particle behaviour, with time passed in
 * by hand. Emitter tests call Update, which queues pools in emissionList, and take the queue with
 * TakeBatch. Particle tests skip the queue: Emit takes a particle from a named pool and activates
 * it with the emitter, after which Process advances it. The trail test alone goes through the
 * effect engine and Tick. In each case the pools are added and the preset is filled before the
 * first emission.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/effects/KelEmitter.h"
#include "framework/effects/ParticleComponents.h"
#include "framework/pools/KelPoolContainer.h"
#include "platform/physics/Body2DComponent.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Transform.h"
#include "tests/framework/effects/EffectsFixture.h"

using Kelmont::KelEffect;
using Kelmont::KelEffectEngine;
using Kelmont::KelEmitter;
using Kelmont::KelEmitterPreset;
using Kelmont::KelParticle;
using Platform::Vec3;

namespace {

class ParticleComponentsTest : public EffectsTest::EffectsFixture {
protected:
    // The names of the pools of the queued batch, then an empty queue.
    static std::vector<std::string> TakeBatch(KelEmitter& aEmitter) {
        // Update appends to the queue, so without the clearing below a later size would include
        // earlier batches. A null pool becomes "-" and keeps its place in the order.
        std::vector<std::string> names;
        for (const Kelmont::KelPoolContainer* pool : aEmitter.emissionList)
            names.push_back(pool != nullptr ? pool->name : "-");
        aEmitter.emissionList.clear();
        return names;
    }
    // A particle of the pool, activated by the emitter (no effect).
    static KelParticle& Emit(const std::string& aPool, KelEmitter& aEmitter) {
        // The name must belong to a pool that the test has already added, since neither the
        // container nor the particle is checked for null.
        KelParticle* particle = Kelmont::KelPool::GetContainer(aPool)->Get<KelParticle>();
        particle->Activate(nullptr, aEmitter);
        return *particle;
    }
    // Brings the Euler angle into a signed range, so 315 reads as -45 while 135 stays. The small
    // slack keeps a half turn with rounding error, such as 180.0005, from flipping to about -180.
    static float AngleOf(const KelParticle& aParticle) {
        const float angle = aParticle.GetTransform().EulerAngles().z;
        return angle > 180.0f + 1e-3f ? angle - 360.0f : angle;
    }
    // Both keys have slope 1, so the curve returns its input between 0 and 1: age 0.425 gives
    // 0.425.
    static Platform::Curve Linear() { return Platform::Curve({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}}); }
};

TEST_F(ParticleComponentsTest, ABurstListGivesItsBatchesThenSwitchesTheEmitterOffAndContinuesAcrossAReset) {
    auto preset = MakePreset();
    preset->burst.isExists = true;
    // The first item gives exactly 3 at once, and the second gives 1 or 2 half a second on. The
    // updates below reach that half second in two steps of 0.25, and the first of them must queue
    // nothing.
    preset->burst.list = {{0.0f, 3, 3}, {0.5f, 1, 2}};
    preset->source.templates = {AddParticlePool("Spark")};
    KelEmitter emitter(preset);
    emitter.Reset();
    ASSERT_TRUE(emitter.IsActive());
    emitter.Update(0.0f, 1.0f);
    EXPECT_EQ(TakeBatch(emitter).size(), 3u);
    emitter.Update(0.25f, 1.0f);
    EXPECT_TRUE(TakeBatch(emitter).empty());
    emitter.Update(0.25f, 1.0f);
    const size_t second = TakeBatch(emitter).size();
    EXPECT_TRUE(second == 1u || second == 2u) << second;
    // The emitter switches itself off with the last batch, without a further update.
    EXPECT_FALSE(emitter.IsActive());

    emitter.Reset(); // a finished sequence starts again
    emitter.Update(0.0f, 1.0f);
    EXPECT_EQ(TakeBatch(emitter).size(), 3u);
    emitter.Reset(); // an unfinished one goes on: the next batch is the second item's
    emitter.Update(0.5f, 1.0f);
    // A restarted sequence would queue at least the first item's 3 here, so a size of 1 or 2
    // proves that the list went on.
    const size_t resumed = TakeBatch(emitter).size();
    EXPECT_TRUE(resumed == 1u || resumed == 2u) << resumed;
    EXPECT_FALSE(emitter.IsActive());
}

TEST_F(ParticleComponentsTest, EmissionGivesTwoOrThreeEveryFifthOfASecond) {
    auto preset = MakePreset();
    preset->emission.isExists = true;
    preset->emission.spawnInterval = 0.2f;
    preset->emission.numParticles = 2;
    // The random part adds 0 or 1 to the base of 2, which gives batches of 2 or 3.
    preset->emission.rndToNumParticles = {0.0f, 1.0f};
    preset->source.templates = {AddParticlePool("Spark")};
    KelEmitter emitter(preset);
    emitter.Reset();
    std::set<size_t> sizes;
    // The loop is long enough for both sizes to turn up: at even odds, forty draws would miss one
    // of them about once in 550 billion runs. Each pass covers one interval in two halves, and the
    // first half must stay empty.
    for (int i = 0; i < 40; ++i) {
        emitter.Update(0.1f, 1.0f);
        EXPECT_TRUE(TakeBatch(emitter).empty()) << "half way, step " << i;
        emitter.Update(0.1f, 1.0f);
        sizes.insert(TakeBatch(emitter).size());
    }
    EXPECT_EQ(sizes, (std::set<size_t>{2u, 3u}));
    // Unlike a burst list, steady emission has no end of its own.
    EXPECT_TRUE(emitter.IsActive());
}

TEST_F(ParticleComponentsTest, TemplatesComeInTurnAndFromTheFirstAfterAReset) {
    auto preset = MakePreset();
    preset->emission.isExists = true;
    // With an interval of 0, every update with time in it emits a batch.
    preset->emission.spawnInterval = 0.0f;
    preset->emission.numParticles = 2;
    preset->source.templates = {AddParticlePool("T0"), AddParticlePool("T1"), AddParticlePool("T2")};
    KelEmitter emitter(preset);
    emitter.Reset();
    emitter.Update(0.1f, 1.0f);
    emitter.Update(0.1f, 1.0f);
    // The turn carries on between batches: the first update takes T0 and T1, the second T2 and
    // then T0 again. Without the reset below, the next batch would begin with T1.
    EXPECT_EQ(TakeBatch(emitter), (std::vector<std::string>{"T0", "T1", "T2", "T0"}));
    emitter.Reset();
    emitter.Update(0.1f, 1.0f);
    EXPECT_EQ(TakeBatch(emitter), (std::vector<std::string>{"T0", "T1"}));
}

// The spacing is the range divided by one less than the count: -90 to 90 over 5 gives 180 / 4 =
// 45. The first particle already stands one step past the lower angle, at -45, the fifth is at
// 135, and the sixth begins the cycle again. From 0 to 360 every particle gets 0.
TEST_F(ParticleComponentsTest, StrongOrderSpacesAnglesEvenly) {
    const struct {
        float lower, upper;
        int count;
        std::vector<float> angles;
    } cases[] = {
        {-90.0f, 90.0f, 5, {-45.0f, 0.0f, 45.0f, 90.0f, 135.0f, -45.0f}},
        {0.0f, 360.0f, 3, {0.0f, 0.0f, 0.0f, 0.0f}},
        {30.0f, 90.0f, 1, {30.0f, 30.0f}}, // one a cycle: the lower angle
    };
    AddParticlePool("Spark", 8);
    for (const auto& c : cases) {
        auto preset = MakePreset();
        preset->position.rotate = true;
        preset->position.strongOrder = true;
        preset->position.countParticles = c.count;
        preset->position.lowerAngle = c.lower;
        preset->position.upperAngle = c.upper;
        // The place in the order carries over from one particle to the next, so each case needs a
        // new emitter to begin at its first angle.
        KelEmitter emitter(preset);
        for (float expected : c.angles) {
            KelParticle& particle = Emit("Spark", emitter);
            EXPECT_NEAR(AngleOf(particle), expected, 1e-3f) << c.lower << ".." << c.upper << " over " << c.count;
            // Killing the particle at once keeps one alive at a time, while the three cases emit
            // twelve in all.
            particle.Kill();
        }
    }
}

TEST_F(ParticleComponentsTest, ALifeOfZeroOrLessBecomesATenthOfASecond) {
    AddParticlePool("Spark");
    for (float duration : {0.0f, -1.0f, 0.5f}) {
        auto preset = MakePreset();
        preset->lifeTime.isExists = true;
        preset->lifeTime.duration = duration;
        KelEmitter emitter(preset);
        KelParticle& particle = Emit("Spark", emitter);
        EXPECT_FLOAT_EQ(particle.LifeTime(), duration > 0.0f ? duration : 0.1f) << duration;
        particle.Kill();
    }
}

// Drag acts once per Process call and is not scaled by the step of 0.1 s. Speed 2 moves the
// particle 0.2 and drops to 1, then 0.1 and 0.5, then 0.05 and 0.25, so x ends at 0.35.
TEST_F(ParticleComponentsTest, SpeedTwoWithDragHalfHalvesEveryFrame) {
    AddParticlePool("Spark");
    auto preset = MakePreset();
    preset->movement.isExists = true;
    preset->movement.speed = 2.0f;
    preset->movement.drag = 0.5f;
    KelEmitter emitter(preset);
    KelParticle& particle = Emit("Spark", emitter);
    // Components are found by their fixed slot. If the order of the slots changes, the cast gives
    // null and the assertion stops the test before the pointer is used.
    const auto* movement = dynamic_cast<const Kelmont::MovementComponent*>(particle.Components()[10].get());
    ASSERT_NE(movement, nullptr);
    float travelled = 0.0f;
    for (float speed : {1.0f, 0.5f, 0.25f}) {
        const float before = speed * 2.0f;
        particle.Process(0.1f, 1.0f);
        travelled += before * 0.1f; // this frame moves at the speed before its change
        EXPECT_FLOAT_EQ(movement->Speed(), speed);
        EXPECT_NEAR(particle.GetTransform().Position().x, travelled, 1e-5f);
    }
}

TEST_F(ParticleComponentsTest, TheExplosionDivisorFallsOffFromStartDecay) {
    KelEmitterPreset::PhysicExplosion explosion;
    explosion.startDecay = 0.5f;
    explosion.radius = 2.0f;
    explosion.pixelsPerUnit = 100.0f;
    // At distances 0 and 0.5, which are not beyond startDecay, the divisor is 0.01 and not zero,
    // so dividing by it stays finite. At 1.5 it is 151, about 15,000 times as large.
    const struct { float distance, divisor; } cases[] = {{0.5f, 0.01f}, {1.5f, 151.0f}, {0.0f, 0.01f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Kelmont::PhysicExplosionComponent::Divisor(c.distance, explosion), c.divisor) << c.distance;
}

// Two clocks run side by side. A contact adds 0.3 to the age that the curves read, while the
// particle's end follows a countdown of the processed time alone. After seven steps the age is
// 0.875 + 0.3 = 1.175, past the duration of 1, and the particle still lives until the eighth.
TEST_F(ParticleComponentsTest, AContactMovesTheCurvesOnButNotTheCountdown) {
    AddParticlePool("Rock", 2, [](Platform::SceneObject& aObject) {
        // The physic settings need a 2D body on the template; without one they are skipped with a
        // warning.
        aObject.AddComponent<Platform::Body2DComponent>().bodyType = Platform::BodyType2D::Kinematic;
    });
    auto preset = MakePreset();
    preset->lifeTime.isExists = true;
    preset->lifeTime.duration = 1.0f;
    preset->scale.isExists = true;
    preset->scale.animateScale = true;
    preset->scale.endScale = {2.0f, 2.0f};
    preset->scale.scaleCurveX = Linear();
    preset->scale.scaleCurveY = Linear();
    preset->physicSettings.isExists = true;
    preset->physicSettings.lifeTimeLoss = true;
    preset->physicSettings.amountTimeLosing = 0.3f;
    KelEmitter emitter(preset);
    KelParticle& particle = Emit("Rock", emitter);
    // The contact is set by hand, so no physics step is needed. One Process call uses the flag up
    // and clears it.
    particle.SetIsHasCollision(true);
    // Steps of 0.125 add up without rounding error, so the eighth lands exactly on 1.
    particle.Process(0.125f, 1.0f);
    EXPECT_FLOAT_EQ(particle.CurrentLifeTime(), 0.425f);
    EXPECT_FALSE(particle.IsHasCollision());
    particle.Process(0.125f, 1.0f);
    // The scale is taken from the age before this step's 0.125 is added: 1 + 0.425 * (2 - 1).
    EXPECT_NEAR(particle.GetTransform().LocalScale().x, 1.425f, 1e-5f); // at age 0.425 of 1
    for (int i = 0; i < 5; ++i)
        particle.Process(0.125f, 1.0f);
    EXPECT_TRUE(particle.IsActive()); // 0.875 s counted down of 1
    particle.Process(0.125f, 1.0f);
    EXPECT_FALSE(particle.IsActive());
}

TEST_F(ParticleComponentsTest, ATrailWithoutAnimatedTimeTakesTheSortingOnce) {
    auto prefab =
        AddParticlePool("Streak", 2, [](Platform::SceneObject& aObject) { aObject.AddComponent<Platform::TrailRenderer>().time = 0.25f; });
    auto preset = MakePreset();
    preset->burst.isExists = true;
    preset->burst.list = {{0.0f, 1, 1}};
    preset->source.templates = {prefab};
    preset->image.isExists = true;
    preset->image.sorting = true;
    preset->image.sortingLayer = "Front";
    preset->image.sortingOrder = 7;
    preset->trail.isExists = true;
    preset->trail.startWidth = 0.5f;
    AddEffectPool("fx", {preset});
    KelEffectEngine::GetEffect("fx", Vec3(), 0.0f);
    Tick();
    ASSERT_EQ(LiveCount(), 1);
    KelParticle* particle = LiveParticles()[0];
    auto* trail = particle->GetSceneObject().GetComponent<Platform::TrailRenderer>();
    EXPECT_EQ(trail->SortingOrder(), 7);
    EXPECT_EQ(trail->SortingLayerName(), "Front");
    EXPECT_FLOAT_EQ(trail->widthMultiplier, 0.5f);
    EXPECT_FLOAT_EQ(trail->time, 0.25f); // the template's
    // With no time to animate, the trail part goes inactive once it has set up the renderer.
    EXPECT_FALSE(particle->Components()[14]->IsActive());
    // The inactive part no longer copies the order, so the particle's new 9 does not reach the
    // trail.
    particle->SetSortingOrder(9);
    Tick();
    EXPECT_EQ(trail->SortingOrder(), 7);
}

TEST_F(ParticleComponentsTest, ATemplateWithoutTheBodyItsSectionsNeedWarnsOnceAndSkipsThem) {
    AddParticlePool("Bare", 2);
    auto preset = MakePreset();
    preset->physicSettings.isExists = true;
    preset->physicSettings.lifeTimeLoss = true;
    preset->physicImpulse.isExists = true;
    preset->physicImpulse.rotate = true;
    preset->physicImpulse.force = 10.0f;
    preset->trail.isExists = true;
    KelEmitter emitter(preset);
    // Opened before the first particle is activated, so warnings given during activation are
    // counted too.
    Platform::ScopedLogCapture log;
    KelParticle& first = Emit("Bare", emitter);
    KelParticle& second = Emit("Bare", emitter);
    first.SetIsHasCollision(true);
    first.Process(0.1f, 1.0f);
    second.Process(0.1f, 1.0f);
    EXPECT_EQ(log.Count("Particle template `Bare` has no"), 3) << "one per part, not per particle";
    EXPECT_EQ(log.Count("2D rigid body for its physic settings"), 1);
    EXPECT_EQ(log.Count("2D rigid body for its physic impulse"), 1);
    EXPECT_EQ(log.Count("trail renderer for its trail section"), 1);
    // The collision flag is set and loss is switched on, yet the age is just the processed 0.1 s.
    EXPECT_FLOAT_EQ(first.CurrentLifeTime(), 0.1f); // no age loss without its body
    for (int i : {11, 12, 14})
        EXPECT_FALSE(first.Components()[static_cast<size_t>(i)]->IsActive()) << i;
}

} // namespace
