/*
 * Checks a 2D follow camera together with its pointer and forward-focus add-ons. Rig builds a
 * camera and a hero in manual mode, so a test advances the camera itself, one Move call per frame
 * of fixed length, and can check it after each. The add-ons sit on the camera object and act
 * through that same Move. Each test makes its TestHarness before the rig, so the scene objects are
 * created while the harness is up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/camera2d/CameraFollow2D.h"
#include "platform/camera2d/CameraForwardFocus2D.h"
#include "platform/camera2d/CameraPointerInfluence2D.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/testing/TestHarness.h"

using namespace Platform;

namespace {

constexpr float Frame = 1.0f / 60.0f;

// Members initialise in the order they are declared, so camera must stay above follow, which is
// added to it. They are references: the rig does not own the scene objects.
struct Rig {
    SceneObject& camera = SceneObject::Create("Main Camera");
    CameraFollow2D& follow = camera.AddComponent<CameraFollow2D>();
    SceneObject& hero = SceneObject::Create("hero");
    Rig() {
        follow.updateMode = CameraUpdate2D::Manual;
        camera.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    }
};

} // namespace

TEST(CameraFollow2D, ConvergesOnItsTargetAndKeepsItsDepth) {
    TestHarness harness;
    Rig rig;
    rig.hero.GetTransform().SetPosition({10.0f, 4.0f, 0.0f});
    // The offset of (0, 1) lifts the aim point from (10, 4) to (10, 5).
    rig.follow.AddTarget(rig.hero.GetTransform(), 1.0f, 1.0f, 0.0f, {0.0f, 1.0f});
    EXPECT_EQ(CameraFollow2D::Instance(), &rig.follow);
    float lastGap = 1e9f;
    for (int i = 0; i < 120; ++i) {
        rig.follow.Move(Frame);
        const float gap = Vec2::Distance(rig.follow.Position(), {10.0f, 5.0f});
        EXPECT_LE(gap, lastGap); // never overshoots or backs off
        lastGap = gap;
    }
    EXPECT_LT(lastGap, 0.01f);
    EXPECT_EQ(rig.camera.GetTransform().Position().z, -10.0f);
}

TEST(CameraFollow2D, WeighsTargetsByInfluencePerAxis) {
    TestHarness harness;
    Rig rig;
    SceneObject& other = SceneObject::Create("other");
    rig.hero.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    other.GetTransform().SetPosition({9.0f, 6.0f, 0.0f});
    rig.follow.AddTarget(rig.hero.GetTransform(), 1.0f, 1.0f);
    rig.follow.AddTarget(other.GetTransform(), 0.5f, 0.0f);
    // Each axis is weighed on its own: x is (1 * 0 + 0.5 * 9) / 1.5 = 3, while y ignores the other
    // target because its vertical influence is 0.
    EXPECT_NEAR(rig.follow.TargetsMidPoint().x, 3.0f, 1e-5f);
    EXPECT_NEAR(rig.follow.TargetsMidPoint().y, 0.0f, 1e-5f);
    rig.follow.RemoveTarget(other.GetTransform());
    EXPECT_EQ(rig.follow.Targets().size(), 1u);
    Destroy(&rig.hero);
    // The step lets the destruction take effect; rig.hero must not be used after it.
    harness.Step(1);
    rig.follow.Move(Frame); // a destroyed target drops out
    EXPECT_TRUE(rig.follow.Targets().empty());
}

TEST(CameraFollow2D, ResetCentresAtOnce) {
    TestHarness harness;
    Rig rig;
    rig.hero.GetTransform().SetPosition({-7.0f, 2.0f, 0.0f});
    rig.follow.RemoveAllTargets();
    rig.follow.AddTarget(rig.hero.GetTransform(), 1.0f, 1.0f, 2.0f); // a slow fade in
    rig.follow.Reset(true, true, true);
    EXPECT_NEAR(rig.follow.Position().x, -7.0f, 1e-5f);
    EXPECT_NEAR(rig.follow.Position().y, 2.0f, 1e-5f);
    // Reset also completes the fade in, which would otherwise need 2 s of Move calls.
    EXPECT_EQ(rig.follow.Targets().front().horizontalInfluence, 1.0f);
}

TEST(CameraFollow2D, PointerInfluenceStaysWithinItsMaxima) {
    TestHarness harness;
    Rig rig;
    CameraPointerInfluence2D& pointer = rig.camera.AddComponent<CameraPointerInfluence2D>();
    pointer.maxHorizontalInfluence = 0.75f;
    pointer.maxVerticalInfluence = 0.75f;
    rig.follow.AddTarget(rig.hero.GetTransform());
    // The cursors cover two corners, the centre and points far outside the view, so the influence
    // has to be clamped as well as scaled.
    const Vec2 cursors[] = {{1280.0f, 720.0f}, {-5000.0f, 9000.0f}, {0.0f, 0.0f}, {640.0f, 360.0f}, {1e9f, -1e9f}};
    for (const Vec2& cursor : cursors) {
        pointer.SetCursorPosition(cursor);
        for (int i = 0; i < 90; ++i) {
            rig.follow.Move(Frame);
            // Checked after every frame, as the influence must keep within its range on the way
            // and not just at rest. The hero stays at the origin, so the camera's own x comes from
            // the influence alone.
            EXPECT_LE(std::abs(pointer.Influence().x), 0.75f);
            EXPECT_LE(std::abs(pointer.Influence().y), 0.75f);
            EXPECT_LE(std::abs(rig.follow.Position().x), 0.75f + 1e-4f);
        }
    }
    // x = 1280 lies 640 to the right of the centre at 640, a full half-width, so it gives the
    // maximum of 0.75.
    pointer.SetCursorPosition({1280.0f, 360.0f});
    for (int i = 0; i < 120; ++i) {
        rig.follow.Move(Frame);
    }
    EXPECT_NEAR(pointer.Influence().x, 0.75f, 1e-3f); // the right edge pushes by the whole maximum
    EXPECT_NEAR(rig.follow.Position().x, 0.75f, 1e-2f);

    pointer.maxHorizontalInfluence = 0.0f; // off, as the camera manager does
    pointer.maxVerticalInfluence = 0.0f;
    // A maximum of 0 takes effect within one Move, and the stored cursor position survives it.
    rig.follow.Move(Frame);
    EXPECT_EQ(pointer.Influence().x, 0.0f);
    EXPECT_EQ(pointer.CursorPosition().x, 1280.0f);
}

TEST(CameraFollow2D, ForwardFocusLeadsAMovingTargetUntilSwitchedOff) {
    TestHarness harness;
    Rig rig;
    CameraForwardFocus2D& focus = rig.camera.AddComponent<CameraForwardFocus2D>();
    rig.follow.AddTarget(rig.hero.GetTransform());
    for (int i = 0; i < 240; ++i) {
        rig.hero.GetTransform().Translate({3.0f * Frame, 0.0f, 0.0f});
        rig.follow.Move(Frame);
    }
    // Four seconds at 3 units a second give the lead time to settle at 2.
    EXPECT_NEAR(focus.Lead(), 2.0f, 0.01f);
    // Asks for 1 unit of the lead and not the full 2, because the camera trails the moving hero.
    EXPECT_GT(rig.follow.Position().x, rig.hero.GetTransform().Position().x + 1.0f);
    focus.SetEnabled(false);
    rig.follow.Reset();
    EXPECT_NEAR(rig.follow.Position().x, rig.hero.GetTransform().Position().x, 1e-4f);
}

TEST(CameraFollow2D, MovesItselfAfterEachFrameUnlessManual) {
    TestHarness harness;
    Rig rig;
    rig.follow.updateMode = CameraUpdate2D::AfterFrame;
    rig.hero.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    rig.follow.AddTarget(rig.hero.GetTransform());
    // There is no Move call here: the harness frames have to drive the camera.
    harness.Step(120);
    EXPECT_NEAR(rig.follow.Position().x, 5.0f, 0.01f);
}

TEST(CameraFollow2D, TwoRunsGiveTheSameNumbers) {
    // Each run has a harness and rig of its own, so the two start alike. The target fades in over
    // the first 0.5 s, and the cursor jumps back to the left when i * 7 passes 1280, as at i =
    // 183, where 1281 becomes 1.
    auto run = []() {
        TestHarness harness;
        Rig rig;
        rig.camera.AddComponent<CameraPointerInfluence2D>().maxHorizontalInfluence = 1.0f;
        rig.camera.AddComponent<CameraForwardFocus2D>();
        rig.follow.AddTarget(rig.hero.GetTransform(), 1.0f, 1.0f, 0.5f);
        std::vector<float> numbers;
        for (int i = 0; i < 200; ++i) {
            rig.hero.GetTransform().SetPosition({std::sin(static_cast<float>(i) * 0.05f) * 6.0f, static_cast<float>(i) * 0.01f, 0.0f});
            rig.camera.GetComponent<CameraPointerInfluence2D>()->SetCursorPosition({static_cast<float>(i * 7 % 1280), 360.0f});
            rig.follow.Move(Frame);
            numbers.push_back(rig.follow.Position().x);
            numbers.push_back(rig.follow.Position().y);
        }
        return numbers;
    };
    const auto first = run();
    const auto second = run();
    // Compares bits and not values within a tolerance, so the slightest difference fails, even 0
    // against -0. Both runs hold 400 floats.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}
