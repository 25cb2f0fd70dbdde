/*
 * Follows camera shakes step by step, from the call that starts them to the end event or a cancel.
 * The fixture places a tagged camera first and then a shaker, and listens to the shaker's events
 * to collect its offsets and count its ends. Tests start a shake, advance the harness at 60 steps
 * a second and compare the recorded offsets, the view matrix or the camera's local position with
 * the expected swing. The call to Shake already reports the offset at phase 0, so a running shake
 * has one more record than steps taken.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "framework/effects/KelCameraShake.h"
#include "platform/core/LogSink.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/testing/TestHarness.h"
#include "tests/support/FreshStateTest.h"

using Kelmont::KelCameraShake;
using Kelmont::KelCameraShakePreset;
using Platform::Vec3;
using ShakeType = KelCameraShake::ShakeType;

namespace {

/// A main camera at rest at the origin and a shaker that finds it when switched on; every
/// combined offset the shaker reports is recorded with the game time of its step.
class KelCameraShakeTest : public ::Testing::FreshStateTest {
protected:
    void SetUp() override {
        // A fixed seed gives the shakes the same random signs in each run.
        Platform::Random::Shared().InitState(11);
        Platform::SceneObject& cameraObject = Platform::SceneObject::Create("Main Camera");
        // The tag and the camera must be in place before the shaker is created, since it looks for
        // its cameras when it is switched on.
        cameraObject.SetTag("MainCamera");
        camera = &cameraObject.AddComponent<Platform::Camera>();
        camera->orthographic = true;
        shaker = &Platform::SceneObject::Create("CameraShake").AddComponent<KelCameraShake>();
        shaker->EventShakeOffset.Add([this](const Vec3& aOffset, const Platform::Quat&) { offsets.push_back(aOffset); });
        // Counts how often the shaker as a whole came to rest. Tests that run several shakes reset
        // the count or wait for the next number.
        shaker->EventEndShaking.Add([this](KelCameraShake&) {
            ++ended;
            endTime = Platform::Time::SinceStart();
        });
    }
    // The time scale is global, so a test that slows or stops time must not pass it on to the next
    // one.
    void TearDown() override { Platform::Time::SetTimeScale(1.0f); }

    /// The shake part of the view: the translation of the view matrix over the transform's.
    [[nodiscard]] Vec3 ViewOffset() const {
        // For a camera at rest the two matrices leave no translation, so whatever remains in the
        // last column comes from the shake and not from where the camera stands.
        const Platform::Mat4 view = camera->WorldToCameraMatrix() * camera->GetTransform().LocalToWorld();
        return {view(0, 3), view(1, 3), view(2, 3)};
    }
    // Fixes the speed at 50 radians a second, so a step of 1/60 s advances the phase by about 0.83
    // and one cycle takes about 7.5 steps.
    void Shake(int aCycles, float aDistance, float aDecay, ShakeType aType = ShakeType::CameraMatrix, bool aTimeScale = true) {
        shaker->Shake(aType, aCycles, Vec3(1, 1, 1), Vec3(1, 1, 1), aDistance, 50.0f, aDecay, aTimeScale);
    }

    // Declared first, so it exists before SetUp creates scene objects and outlives the other
    // members. The camera and shaker pointers do not own what they point to.
    Platform::TestHarness harness;
    Platform::Camera* camera = nullptr;
    KelCameraShake* shaker = nullptr;
    std::vector<Vec3> offsets;
    int ended = 0;
    double endTime = 0.0;
};

void ExpectNear(const Vec3& aActual, const Vec3& aExpected, float aTolerance = 1e-5f) {
    EXPECT_NEAR(aActual.x, aExpected.x, aTolerance);
    EXPECT_NEAR(aActual.y, aExpected.y, aTolerance);
    EXPECT_NEAR(aActual.z, aExpected.z, aTolerance);
}

} // namespace

TEST_F(KelCameraShakeTest, FindsTheMainCameraAndListsItselfWhileSwitchedOn) {
    ASSERT_EQ(shaker->cameras.size(), 1u);
    EXPECT_EQ(shaker->cameras[0].Get(), camera);
    EXPECT_EQ(KelCameraShake::Current(), shaker);
    ASSERT_EQ(KelCameraShake::GetComponents().size(), 1u);
    // Switching off takes the shaker out of the list at once, without a step.
    shaker->SetEnabled(false);
    EXPECT_TRUE(KelCameraShake::GetComponents().empty());
    EXPECT_EQ(KelCameraShake::Current(), shaker); // the last switched on stays current
}

TEST_F(KelCameraShakeTest, WithoutAnyCameraItWarnsAndShakesNothing) {
    // Hides the fixture's camera before the second shaker searches, so that it finds none.
    camera->GetSceneObject().SetActive(false);
    Platform::ScopedLogCapture log;
    auto& lonely = Platform::SceneObject::Create("Lonely").AddComponent<KelCameraShake>();
    EXPECT_TRUE(log.Contains("Can't find the Cameras!"));
    // Shaking without cameras is allowed and starts nothing.
    lonely.Shake();
    harness.Step(2);
    EXPECT_FALSE(lonely.IsShaking());
}

TEST_F(KelCameraShakeTest, TheDefaultsLastAboutAQuarterSecondAndTheSecondCycleSwingsFourFifthsAsFar) {
    const double start = Platform::Time::SinceStart();
    shaker->Shake();
    EXPECT_TRUE(shaker->IsShaking());
    EXPECT_TRUE(camera->HasCustomWorldToCameraMatrix());
    harness.StepUntil([&] { return ended > 0; }, 60);
    ASSERT_EQ(ended, 1);
    EXPECT_NEAR(endTime - start, 0.25, 0.05); // two cycles of 2π/50 s, ended in the step after
    // The first cycle takes the steps at phases 0 .. 6.67 (9 steps); the second restarts its clock
    // at that step, so its steps repeat the first's phases from 0.83 on, 0.8 as far.
    ASSERT_EQ(offsets.size(), 17u);
    for (size_t k = 1; k <= 8; ++k)
        ExpectNear(offsets[8 + k], offsets[k] * 0.8f);
    // Without a real swing the comparison above would also hold for offsets that are all zero.
    EXPECT_GT(std::fabs(offsets[2].x) + std::fabs(offsets[2].y), 0.05f);
    EXPECT_FALSE(shaker->IsShaking());
    EXPECT_FALSE(camera->HasCustomWorldToCameraMatrix());
}

// A shake ends when its cycles are used up or its movement or rotation has become too small. The
// end is tested before an offset is reported, so the last two cases record nothing, not even for
// the call. With decay 1 the first cycle runs in full, 9 records, and nothing is left for the
// second.
TEST_F(KelCameraShakeTest, TheEndTestsStopAShakeEarlyOrNotAtAll) {
    const struct {
        const char* name;
        int cycles;
        float distance;
        float decay;
        size_t steps; // steps that moved the camera before the end
    } cases[] = {
        {"decay 1 fades the rotation after the first cycle", 5, 0.1f, 1.0f, 9},
        {"a distance of 0.0005 ends at the first step", 2, 0.0005f, 0.2f, 0},
        {"no cycle at all ends at the first step", 0, 0.1f, 0.2f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before Shake and not after it, because the call itself may already add a record.
        offsets.clear();
        ended = 0;
        Shake(c.cycles, c.distance, c.decay);
        harness.StepUntil([&] { return ended > 0; }, 120);
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(offsets.size(), c.steps);
    }
    // A distance of exactly 0 is no end: the rotation still swings for both cycles.
    offsets.clear();
    ended = 0;
    Shake(2, 0.0f, 0.2f);
    harness.Step(5);
    EXPECT_TRUE(shaker->IsShaking());
    // One record from the call and one from each of the five steps.
    EXPECT_EQ(offsets.size(), 6u);
    ExpectNear(offsets.back(), Vec3());
}

TEST_F(KelCameraShakeTest, TwoShakesShowMinusTheirMeanAndEndOnce) {
    // Counts single shakes that finish, while ended counts the moment when none is left.
    int posts = 0;
    shaker->EventPostShake.Add([&](KelCameraShake&) { ++posts; });
    Shake(2, 0.1f, 0.2f);
    // The head start puts the two shakes at different phases, so their mean differs from either
    // one.
    harness.Step(3);
    Shake(3, 0.3f, 0.2f);
    for (int frame = 0; frame < 5; ++frame) {
        const std::vector<KelCameraShake::ShakeState> states = shaker->States(*camera);
        ASSERT_EQ(states.size(), 2u);
        // The view moves against the shake: positions of 0.04 and 0.02 on one axis show as -0.03.
        ExpectNear(ViewOffset(), (states[0]._shakePosition + states[1]._shakePosition) * -0.5f);
        harness.Step();
    }
    // The shake with two cycles and the head start finishes before the one with three.
    harness.StepUntil([&] { return posts == 1; }, 60);
    EXPECT_EQ(shaker->States(*camera).size(), 1u); // the first left; the second drives alone
    EXPECT_EQ(ended, 0);
    harness.Step();
    // With a single state left the mean is that state itself, so its full size shows, still
    // negated.
    ExpectNear(ViewOffset(), shaker->States(*camera)[0]._shakePosition * -1.0f);
    harness.StepUntil([&] { return ended > 0; }, 120);
    // Further steps would reveal an end event raised a second time.
    harness.Step(5);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(posts, 2);
    EXPECT_TRUE(shaker->States(*camera).empty());
    EXPECT_FALSE(camera->HasCustomWorldToCameraMatrix());
}

// At half scale a step advances the phase by only about 0.42, so record 2k of the slow shake has
// the phase of record k of the full one, at half the size.
TEST_F(KelCameraShakeTest, HalfTheTimeScaleHalvesTheSwingsAndDoublesTheCycles) {
    Platform::Random::Shared().InitState(5);
    Shake(2, 0.1f, 0.2f);
    harness.StepUntil([&] { return ended > 0; }, 120);
    const std::vector<Vec3> full = offsets;
    offsets.clear();
    Platform::Time::SetTimeScale(0.5f);
    Platform::Random::Shared().InitState(5); // the same signs
    Shake(2, 0.1f, 0.2f);
    // The count still holds the end of the first shake, so the second one brings it to 2.
    harness.StepUntil([&] { return ended > 1; }, 120);
    // Fatal because the loop reads up to index 16. With 17 full records the bound is 32.
    ASSERT_GE(offsets.size(), 2 * full.size() - 2);
    for (size_t k = 1; k <= 8; ++k)
        ExpectNear(offsets[2 * k], full[k] * 0.5f);
    // Without the flag the swings keep their size.
    offsets.clear();
    Platform::Random::Shared().InitState(5);
    Shake(2, 0.1f, 0.2f, ShakeType::CameraMatrix, false);
    harness.Step(2);
    // Two steps at half scale reach the phase of one full step, now with the size unchanged.
    ExpectNear(offsets[2], full[1]);
}

TEST_F(KelCameraShakeTest, NothingMovesAtTimeScaleZero) {
    Platform::Time::SetTimeScale(0.0f);
    Shake(2, 0.1f, 0.2f, ShakeType::CameraMatrix, false); // full swings, but the game clock stands
    harness.Step(30);
    EXPECT_TRUE(shaker->IsShaking());
    EXPECT_EQ(ended, 0);
    ASSERT_EQ(offsets.size(), 31u);
    // The offset at phase 0 is not zero, so equal offsets show a shake that is held still, not one
    // that is absent.
    EXPECT_GT(offsets[0].SqrLength(), 1e-4f);
    for (const Vec3& offset : offsets)
        ExpectNear(offset, offsets[0]);
    // With the time-scale flag the swings are scaled to nothing.
    offsets.clear();
    // The frozen shake would otherwise stay and be mixed into the offsets of the next one.
    shaker->CancelShake();
    Shake(2, 0.1f, 0.2f);
    harness.Step(3);
    for (const Vec3& offset : offsets)
        ExpectNear(offset, Vec3());
}

TEST_F(KelCameraShakeTest, APresetBecomesTheShakersFieldsAndRaisesItsRumble) {
    auto preset = std::make_shared<KelCameraShakePreset>();
    preset->SetName("explosion");
    preset->shakeType = ShakeType::LocalPosition;
    preset->numShakes = 4;
    preset->shakeAmount = Vec3(2, 1, 0);
    preset->rotationAmount = Vec3(0, 0, 3);
    preset->distance = 0.3f;
    preset->speed = 40.0f;
    preset->decay = 0.5f;
    // Has the opposite sense of the shaker's field: true here must arrive as multiplyByTimeScale
    // false.
    preset->ignoreTimeScale = true;
    preset->rumble = true;
    preset->motorId = 1;
    preset->motorForce = 0.75f;
    preset->motorDuration = 0.4f;
    shaker->presets = {preset};
    // A value that no expected motor has, so a rumble event that is not raised fails the check.
    int motor = -1;
    float force = 0.0f;
    float duration = 0.0f;
    shaker->EventRumble.Add([&](int aMotor, float aForce, float aDuration) {
        motor = aMotor;
        force = aForce;
        duration = aDuration;
    });
    // The fields are copied and the rumble is raised within this call, so no step is needed before
    // the checks.
    EXPECT_TRUE(shaker->Shake("explosion"));
    EXPECT_EQ(shaker->shakeType, ShakeType::LocalPosition);
    EXPECT_EQ(shaker->numShakes, 4);
    ExpectNear(shaker->shakeAmount, Vec3(2, 1, 0));
    ExpectNear(shaker->rotationAmount, Vec3(0, 0, 3));
    EXPECT_FLOAT_EQ(shaker->distance, 0.3f);
    EXPECT_FLOAT_EQ(shaker->speed, 40.0f);
    EXPECT_FLOAT_EQ(shaker->decay, 0.5f);
    EXPECT_FALSE(shaker->multiplyByTimeScale);
    EXPECT_EQ(motor, 1);
    EXPECT_FLOAT_EQ(force, 0.75f);
    EXPECT_FLOAT_EQ(duration, 0.4f);

    Platform::ScopedLogCapture log;
    EXPECT_FALSE(shaker->Shake("earthquake"));
    EXPECT_TRUE(log.Contains("Can't find `earthquake` preset!"));
}

TEST_F(KelCameraShakeTest, ATimedCancelShrinksTheViewOffsetLinearlyAndRestoresTheDefaultMatrix) {
    // A hundred cycles without decay last over 12 seconds, so this shake cannot end by itself
    // during the test.
    Shake(100, 0.2f, 0.0f);
    harness.Step(2);
    const Vec3 start = ViewOffset();
    ASSERT_GT(start.SqrLength(), 1e-4f);
    shaker->CancelShake(0.5f);
    EXPECT_TRUE(shaker->IsCancelling());
    // The blend takes 0.5 s, or 30 steps: after step 15 half of the starting offset is left. The
    // loop stops at 25 so that the next cancel arrives in the middle of the blend.
    for (int frame = 1; frame <= 25; ++frame) {
        harness.Step();
        SCOPED_TRACE(frame);
        ExpectNear(ViewOffset(), start * (1.0f - static_cast<float>(frame) / 30.0f), 1e-4f);
    }
    shaker->CancelShake(); // nothing while blending out
    EXPECT_TRUE(shaker->IsCancelling());
    // Brings the total to 32 steps, just past the end of the blend.
    harness.Step(7);
    EXPECT_FALSE(shaker->IsShaking());
    EXPECT_FALSE(shaker->IsCancelling());
    EXPECT_FALSE(camera->HasCustomWorldToCameraMatrix());
    EXPECT_EQ(ended, 0); // abandoned shakes do not end by themselves
}

TEST_F(KelCameraShakeTest, AnInstantCancelRestoresAtOnceAndEndsNothing) {
    Shake(100, 0.2f, 0.0f);
    harness.Step(2);
    shaker->CancelShake();
    EXPECT_FALSE(shaker->IsShaking());
    EXPECT_FALSE(camera->HasCustomWorldToCameraMatrix());
    EXPECT_EQ(shaker->ShakeCount(*camera), 0);
    // The number of records must not grow any more once the shake is cancelled.
    const size_t steps = offsets.size();
    harness.Step(5);
    EXPECT_EQ(offsets.size(), steps);
    EXPECT_EQ(ended, 0);
}

TEST_F(KelCameraShakeTest, ALocalPositionShakeLeavesItsLastOffsetAndATimedCancelBlendsItToZero) {
    Shake(2, 0.1f, 0.2f, ShakeType::LocalPosition);
    harness.StepUntil([&] { return ended > 0; }, 60);
    ASSERT_FALSE(offsets.empty());
    // A position shake writes to the transform with its sign kept, and its end does not put the
    // camera back.
    ExpectNear(camera->GetTransform().LocalPosition(), offsets.back());
    EXPECT_GT(camera->GetTransform().LocalPosition().SqrLength(), 1e-6f);
    EXPECT_FALSE(camera->HasCustomWorldToCameraMatrix());

    // Starts while the first shake's last offset is still in the position, which the cancel must
    // remove as well.
    Shake(100, 0.1f, 0.0f, ShakeType::LocalPosition);
    harness.Step(3);
    const Vec3 shaken = camera->GetTransform().LocalPosition();
    shaker->CancelShake(0.5f);
    // Half of the 30 blend steps, so half of the offset is left.
    harness.Step(15);
    ExpectNear(camera->GetTransform().LocalPosition(), shaken * 0.5f, 1e-3f);
    EXPECT_FALSE(camera->HasCustomWorldToCameraMatrix()); // position shakes only: the matrix is left alone
    harness.Step(20);
    ExpectNear(camera->GetTransform().LocalPosition(), Vec3());
    EXPECT_TRUE(camera->GetTransform().LocalRotation() == Platform::Quat::Identity());
    EXPECT_FALSE(shaker->IsShaking());
}

TEST_F(KelCameraShakeTest, TheStaticHelpersShakeAndCancelEveryListedShaker) {
    Platform::SceneObject& secondObject = Platform::SceneObject::Create("Second");
    auto& secondCamera = secondObject.AddComponent<Platform::Camera>();
    auto& second = secondObject.AddComponent<KelCameraShake>();
    ASSERT_EQ(second.cameras.size(), 1u);
    EXPECT_EQ(second.cameras[0].Get(), &secondCamera); // its own object's camera first
    int callbacks = 0;
    KelCameraShake::ShakeAll(ShakeType::CameraMatrix, 100, Vec3(1, 1, 1), Vec3(1, 1, 1), 0.1f, 50.0f, 0.0f, true,
                             [&](KelCameraShake&) { ++callbacks; });
    EXPECT_TRUE(shaker->IsShaking());
    EXPECT_TRUE(second.IsShaking());
    // A cancel raises no end event, so the callback has not run yet and remains subscribed.
    KelCameraShake::CancelAllShakes();
    EXPECT_FALSE(shaker->IsShaking());
    EXPECT_FALSE(second.IsShaking());
    // Given no callback of its own, this shake reaches the one registered by the earlier call.
    KelCameraShake::ShakeAll();
    harness.StepUntil([&] { return callbacks == 2; }, 60);
    EXPECT_EQ(callbacks, 2); // the callback joined both shakers' end events
}
