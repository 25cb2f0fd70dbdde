/*
 * Checks the camera's projection maths on plain values, with no scene or graphics device. Camera()
 * fills in a CameraProjection, and the tests push points through it: world to screen pixels or to
 * viewport fractions, and back again. The z of a converted point is its distance from the camera,
 * and the way back needs it to find the same world point.
 */
#include <gtest/gtest.h>

#include "platform/render/CameraProjection.h"

using namespace Platform;

namespace {

// Both the field of view and the orthographic size are set, so the flag alone decides which one
// counts.
CameraProjection Camera(bool aOrthographic, const Vec3& aPosition, int aWidth = 1280, int aHeight = 720) {
    CameraProjection camera;
    camera.Orthographic = aOrthographic;
    camera.FieldOfView = 60.0f;
    camera.OrthographicSize = 5.0f;
    camera.CameraToWorld = Mat4::Translate(aPosition);
    camera.TargetWidth = aWidth;
    camera.TargetHeight = aHeight;
    return camera;
}

} // namespace

TEST(CameraProjection, PerspectiveAtMinusTenSeesTwentyPointFiveThreeByElevenPointFiveFive) {
    const CameraProjection camera = Camera(false, {0, 0, -10});
    // Height is 2 * 10 * tan(30 degrees) = 11.55, and width is that times 1280 / 720 = 20.53.
    const Vec2 size = camera.VisibleSizeAt(10.0f);
    EXPECT_NEAR(size.x, 20.53f, 0.005f);
    EXPECT_NEAR(size.y, 11.55f, 0.005f);
    // The corners of that rectangle on z = 0 land on the corners of the screen.
    const Vec3 corner = camera.WorldToScreenPoint({size.x / 2, size.y / 2, 0});
    EXPECT_NEAR(corner.x, 1280.0f, 0.05f);
    EXPECT_NEAR(corner.y, 720.0f, 0.05f);
    EXPECT_NEAR(corner.z, 10.0f, 1e-4f);
}

TEST(CameraProjection, ConversionsRoundTrip) {
    struct Case {
        const char* name;
        bool orthographic;
        Vec3 position;
        Rect viewport;
        Vec3 world;
    };
    const Case cases[] = {
        {"perspective, centre", false, {0, 0, -10}, {0, 0, 1, 1}, {0, 0, 0}},
        {"perspective, off centre", false, {3, -2, -10}, {0, 0, 1, 1}, {7.5f, 1.25f, 2.0f}},
        {"perspective, half viewport", false, {0, 0, -10}, {0.5f, 0, 0.5f, 1}, {-1, 2, 0}},
        {"orthographic, centre", true, {0, 0, -10}, {0, 0, 1, 1}, {0, 0, 0}},
        {"orthographic, moved", true, {4, 1, -10}, {0.25f, 0.25f, 0.5f, 0.5f}, {6, -2, 5}},
    };
    for (const Case& c : cases) {
        CameraProjection camera = Camera(c.orthographic, c.position);
        // A viewport smaller than the full target shifts and scales the pixels and can change the
        // aspect, so both directions have to apply it.
        camera.Viewport = c.viewport;
        const Vec3 screen = camera.WorldToScreenPoint(c.world);
        const Vec3 back = camera.ScreenToWorldPoint(screen);
        EXPECT_NEAR(back.x, c.world.x, 1e-3f) << c.name;
        EXPECT_NEAR(back.y, c.world.y, 1e-3f) << c.name;
        EXPECT_NEAR(back.z, c.world.z, 1e-3f) << c.name;
        const Vec3 viewport = camera.WorldToViewportPoint(c.world);
        const Vec3 viewportBack = camera.ViewportToWorldPoint(viewport);
        EXPECT_NEAR(viewportBack.x, c.world.x, 1e-3f) << c.name;
        EXPECT_NEAR(viewportBack.y, c.world.y, 1e-3f) << c.name;
        const Vec3 screenBack = camera.ViewportToScreenPoint(camera.ScreenToViewportPoint(screen));
        EXPECT_NEAR(screenBack.x, screen.x, 1e-3f) << c.name;
    }
}

TEST(CameraProjection, CentreOfTheViewMapsToTheMiddleOfItsViewport) {
    // The right half of 200 x 100 pixels runs from x = 100 to 200, so its middle is (150, 50) and
    // its aspect is 100 / 100 = 1.
    CameraProjection camera = Camera(true, {2, 3, -10}, 200, 100);
    camera.Viewport = {0.5f, 0.0f, 0.5f, 1.0f};
    const Vec3 screen = camera.WorldToScreenPoint({2, 3, 0});
    EXPECT_NEAR(screen.x, 150.0f, 1e-3f);
    EXPECT_NEAR(screen.y, 50.0f, 1e-3f);
    EXPECT_NEAR(camera.Aspect(), 1.0f, 1e-6f);
    EXPECT_NEAR(camera.VisibleSizeAt(99).y, 10.0f, 1e-6f) << "orthographic size is half the height, at any distance";
}
