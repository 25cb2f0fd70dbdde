/*
 * Builds a small real scene and checks that the camera manager turns camera position, field of
 * view and target shape into a view rectangle on the plane z = 0. The fixture makes the rig first,
 * then each test constructs a manager that finds the camera by name; bounds stay empty until
 * Update computes them. Zoom reaches the view through the dummy, the camera's parent, while cursor
 * and influence calls pass through to the pointer extension. Two tests outside the fixture cover a
 * scene with no camera and the component that edits the shared physics layer matrix.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/core/camera/CameraManager.h"
#include "game/core/camera/SetPhysicsLayersMatrix.h"
#include "platform/camera2d/CameraFollow2D.h"
#include "platform/camera2d/CameraForwardFocus2D.h"
#include "platform/camera2d/CameraPointerInfluence2D.h"
#include "platform/core/LogSink.h"
#include "platform/physics/PhysicsSettings3D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTarget.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/testing/TestHarness.h"
#include "tests/support/FreshStateTest.h"

using Vexmire::CameraManager;

namespace {

// The game camera rig: a zoom dummy at the origin with the main camera 10 units in front of the
// plane z = 0, drawing into a 16:9 target; the camera follows and carries the extensions.
class CameraManagerTest : public ::Testing::FreshStateTest {
protected:
    // Runs before any manager exists, because each test's manager looks the camera up in its
    // constructor. The dummy stays at the origin, so the camera's local position is also its world
    // position until a zoom step moves the parent.
    void SetUp() override {
        Platform::ScopedLogCapture quiet; // the target has no graphics device here
        _target = std::make_unique<Platform::RenderTarget>(1280, 720);
        _dummy = &Platform::SceneObject::Create("Camera Dummy");
        _cameraObject = &Platform::SceneObject::Create("Main Camera", &_dummy->GetTransform());
        // The tag lets the fallback find this camera when the manager is given a name that no
        // camera has.
        _cameraObject->SetTag("MainCamera");
        _cameraObject->GetTransform().SetLocalPosition({3.0f, 4.0f, -10.0f});
        _camera = &_cameraObject->AddComponent<Platform::Camera>();
        _camera->fieldOfView = 60.0f;
        _camera->targetTexture = _target.get();
        _follow = &_cameraObject->AddComponent<Platform::CameraFollow2D>();
        // With manual updating the follow advances when it is told to, which
        // MoveAdvancesTheFollowCamera does through the manager.
        _follow->updateMode = Platform::CameraUpdate2D::Manual;
        _influence = &_cameraObject->AddComponent<Platform::CameraPointerInfluence2D>();
        _focus = &_cameraObject->AddComponent<Platform::CameraForwardFocus2D>();
    }
    // The camera holds a plain pointer to the target. Members are destroyed in reverse order, so
    // the target goes before the harness, and clearing the pointer keeps the camera from holding a
    // dead address in between.
    void TearDown() override { _camera->targetTexture = nullptr; }

    // Declared first so that it is built before the scene objects and outlives the target below.
    Platform::TestHarness _harness;
    std::unique_ptr<Platform::RenderTarget> _target;
    // These pointers do not own anything; they refer to objects and components created in the
    // scene by SetUp.
    Platform::SceneObject* _dummy = nullptr;
    Platform::SceneObject* _cameraObject = nullptr;
    Platform::Camera* _camera = nullptr;
    Platform::CameraFollow2D* _follow = nullptr;
    Platform::CameraPointerInfluence2D* _influence = nullptr;
    Platform::CameraForwardFocus2D* _focus = nullptr;
};

} // namespace

// At distance 10 with a vertical field of view of 60 degrees the height is 2 * 10 * tan(30°) =
// 11.55, and 16 / 9 of that gives the width 20.53. The centre is the camera's own x and y, 3 and
// 4.
TEST_F(CameraManagerTest, BoundsAreTheViewOnTheGroundPlaneCentredOnTheFollowCamera) {
    CameraManager manager("Main Camera");
    EXPECT_EQ(manager.Camera(), _camera);
    // The constructor finds the camera but computes no bounds; the first Update does.
    EXPECT_FLOAT_EQ(manager.Bounds().width, 0.0f);
    manager.Update();
    EXPECT_NEAR(manager.Bounds().width, 20.53f, 0.01f);
    EXPECT_NEAR(manager.Bounds().height, 11.55f, 0.01f);
    EXPECT_NEAR((manager.LeftBound() + manager.RightBound()) / 2.0f, 3.0f, 1e-4f);
    EXPECT_NEAR((manager.TopBound() + manager.BottomBound()) / 2.0f, 4.0f, 1e-4f);
    EXPECT_GT(manager.TopBound(), manager.BottomBound());
}

TEST_F(CameraManagerTest, ZoomStepsMoveTheDummyBackAndWidenTheView) {
    CameraManager manager("Main Camera");
    struct Case {
        int step;
        float expectedZ;
    };
    // Steps outside 0..2 leave the last zoom in place.
    const Case cases[] = {{1, -1.5f}, {3, -1.5f}, {-1, -1.5f}, {2, -3.0f}, {0, 0.0f}, {7, 0.0f}};
    for (const Case& c : cases) {
        manager.SetCameraZoom(c.step);
        EXPECT_FLOAT_EQ(_dummy->GetTransform().LocalPosition().z, c.expectedZ) << "step " << c.step;
    }
    // The table ended with the dummy back at 0, so the zoom is set again before the bounds are
    // taken.
    manager.SetCameraZoom(2);
    manager.Update();
    // The dummy at -3 plus the camera's local -10 puts the camera at z = -13. The width grows with
    // the distance, 20.53 * 13 / 10, or about 26.69.
    const float expected = CameraManager::ViewRect({3.0f, 4.0f}, -13.0f, 60.0f, 16.0f / 9.0f).width;
    EXPECT_NEAR(manager.Bounds().width, expected, 1e-3f);
    EXPECT_GT(manager.Bounds().width, 20.53f);
}

TEST_F(CameraManagerTest, PointerInfluenceSwitchesBetweenThreeQuartersAndNothingAndKeepsTheCursor) {
    CameraManager manager("Main Camera");
    EXPECT_FALSE(manager.IsInfluence());
    EXPECT_FALSE(_focus->IsEnabled());
    manager.SetIsInfluence(true);
    EXPECT_FLOAT_EQ(_influence->maxHorizontalInfluence, 0.75f);
    EXPECT_FLOAT_EQ(_influence->maxVerticalInfluence, 0.75f);
    manager.SetCursorPosition(3.0f, 4.0f); // straight below the camera: the middle of the screen
    EXPECT_NEAR(_influence->CursorPosition().x, 640.0f, 0.5f);
    EXPECT_NEAR(_influence->CursorPosition().y, 360.0f, 0.5f);
    // Five units right of the camera, out of a half width of about 10.26, lands near pixel 952;
    // the test needs no more than a point right of the middle.
    manager.SetCursorPosition(3.0f + 5.0f, 4.0f);
    const Platform::Vec2 cursor = _influence->CursorPosition();
    EXPECT_GT(cursor.x, 640.0f);
    manager.SetIsInfluence(false);
    EXPECT_FALSE(manager.IsInfluence());
    EXPECT_FLOAT_EQ(_influence->maxHorizontalInfluence, 0.0f);
    EXPECT_FLOAT_EQ(_influence->maxVerticalInfluence, 0.0f);
    // Switching the influence off zeroes its strength but leaves the stored cursor, so switching
    // it on again can start from the last position.
    EXPECT_EQ(_influence->CursorPosition().x, cursor.x);
}

TEST_F(CameraManagerTest, AMissingCameraNameAssertsAndStillUsesTheMainCamera) {
    Platform::ScopedLogCapture log;
    Platform::LogSink::ResetDebugBreakCount();
    CameraManager manager("Cinema Camera");
    EXPECT_TRUE(log.Contains("Can't find the `Cinema Camera` camera."));
    // The failed lookup is reported, then the camera tagged as main takes its place, and Update
    // works with it as usual.
    EXPECT_EQ(manager.Camera(), _camera);
    manager.Update();
    EXPECT_NEAR(manager.Bounds().width, 20.53f, 0.01f);
}

TEST_F(CameraManagerTest, MoveAdvancesTheFollowCamera) {
    Platform::SceneObject& hero = Platform::SceneObject::Create("Hero");
    // The hero stands 10 units to the right of the camera at the same height, so following it must
    // raise the camera's x.
    hero.GetTransform().SetPosition({13.0f, 4.0f, 0.0f});
    _follow->AddTarget(hero.GetTransform());
    CameraManager manager("Main Camera");
    const float before = _cameraObject->GetTransform().Position().x;
    manager.Move(0.1f);
    EXPECT_GT(_cameraObject->GetTransform().Position().x, before);
}

// Uses a bare harness instead of the fixture, so the scene holds no camera at all. Each call must
// then be harmless, and the setters must still return the manager for chaining.
TEST(CameraManagerWithoutCameras, DoesNothingAndKeepsEmptyBounds) {
    Platform::TestHarness harness;
    Platform::ScopedLogCapture log;
    CameraManager manager("Main Camera");
    manager.Update();
    manager.Move(0.1f);
    manager.SetCursorPosition(1.0f, 1.0f).SetCameraZoom(1).SetIsInfluence(true);
    EXPECT_EQ(manager.Camera(), nullptr);
    EXPECT_FLOAT_EQ(manager.Bounds().width, 0.0f);
    EXPECT_TRUE(log.Contains("There is no main camera"));
}

TEST(SetPhysicsLayersMatrix, StopsLayerTwoFromCollidingWithItselfOnly) {
    Platform::TestHarness harness;
    // The physics settings are shared by the whole process: the reset here gives a known start,
    // and the one at the end keeps the changed matrix out of later tests.
    Platform::PhysicsSettings3D::Reset();
    EXPECT_TRUE(Platform::PhysicsSettings3D::Matrix().Collides(2, 2));
    // Adding the component is enough to apply the change; no frame is stepped before the matrix is
    // read.
    Platform::SceneObject::Create("Setup").AddComponent<Vexmire::SetPhysicsLayersMatrix>();
    EXPECT_FALSE(Platform::PhysicsSettings3D::Matrix().Collides(2, 2));
    EXPECT_TRUE(Platform::PhysicsSettings3D::Matrix().Collides(2, 3));
    EXPECT_TRUE(Platform::PhysicsSettings3D::Matrix().Collides(0, 0));
    Platform::PhysicsSettings3D::Reset();
}
