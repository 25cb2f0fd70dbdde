/*
 * Checks that a view matrix set by hand replaces the one derived from the transform in both
 * conversion directions, and that a reset brings the derived one back. The derived matrix is saved
 * first, so the end of the test can compare all 16 elements with it.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/testing/TestHarness.h"

using namespace Platform;

TEST(Camera, ASetViewMatrixSteersTheConversionsUntilItIsReset) {
    TestHarness harness;
    SceneObject& object = SceneObject::Create("Main Camera");
    object.GetTransform().SetPosition({2, 3, -10});
    auto& camera = object.AddComponent<Platform::Camera>();
    camera.orthographic = true;
    const Mat4 derived = camera.WorldToCameraMatrix();
    EXPECT_FALSE(camera.HasCustomWorldToCameraMatrix());
    EXPECT_NEAR(camera.WorldToViewportPoint({2, 3, 0}).x, 0.5f, 1e-5f);

    // The view of a camera standing at (5, 0, -10), while the transform stays where it was.
    camera.SetWorldToCameraMatrix(Mat4::Scale({1, 1, -1}) * Mat4::Translate({5, 0, -10}).Inverse());
    EXPECT_TRUE(camera.HasCustomWorldToCameraMatrix());
    // The inverse takes (5, 0, 0) to (0, 0, 10) and the scale flips z to -10, in front of a view
    // that looks down negative z; the viewport z is still the positive distance.
    const Vec3 centre = camera.WorldToViewportPoint({5, 0, 0});
    EXPECT_NEAR(centre.x, 0.5f, 1e-5f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-5f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    const Vec3 back = camera.ViewportToWorldPoint({0.5f, 0.5f, 10.0f});
    EXPECT_NEAR(back.x, 5.0f, 1e-4f);
    EXPECT_NEAR(back.y, 0.0f, 1e-4f);
    EXPECT_NEAR(object.GetTransform().Position().x, 2.0f, 1e-6f);

    camera.ResetWorldToCameraMatrix();
    EXPECT_FALSE(camera.HasCustomWorldToCameraMatrix());
    EXPECT_NEAR(camera.WorldToViewportPoint({2, 3, 0}).y, 0.5f, 1e-5f);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(camera.WorldToCameraMatrix().Data()[i], derived.Data()[i], 1e-6f);
}
