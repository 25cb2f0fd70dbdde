#pragma once
#include <string>

#include "framework/utils/KelRect.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"

namespace Platform {
class Camera;
class CameraFollow2D;
class CameraPointerInfluence2D;
class CameraForwardFocus2D;
class Transform;
} // namespace Platform

namespace Vexmire {

/// Wraps the game camera: the scene's main (perspective) camera, its parent (the zoom dummy) and
/// the follow camera. Keeps the world rectangle the camera shows on the plane z = 0 (the view
/// bounds), switches the pointer influence that shifts the view towards the aim, and sets one of
/// three zoom steps. The composition root makes one and registers it as a singleton; it calls
/// `Update` each frame after the engine's frame phase.
///
/// Everything is found once, when the manager is made, and held weakly: once the camera objects
/// are gone the operations do nothing and the bounds keep their last values.
class CameraManager {
public:
    static constexpr float kInfluence = 0.75f; // maximum pointer influence when it is on, world units
    static constexpr int kZoomSteps = 3;

    /// Checks that an object named aCameraName exists (asserting "Can't find the `…` camera."
    /// otherwise) and sets up around the engine's main camera either way.
    explicit CameraManager(std::string aCameraName = "Main Camera");

    /// Recomputes the view bounds around the follow camera's position.
    void Update();
    /// Advances the follow camera by aDeltaTime seconds.
    void Move(float aDeltaTime);

    [[nodiscard]] bool IsInfluence() const { return _isInfluence; }
    /// On: both maximum influences 0.75; off: both 0 (the last cursor position is kept).
    CameraManager& SetIsInfluence(bool aIsInfluence);
    /// Gives the pointer influence the screen point of the world point (aX, aY, 0).
    CameraManager& SetCursorPosition(float aX, float aY);
    /// Steps 0, 1 and 2 put the zoom dummy at z 0, -1.5 and -3; any other step changes nothing.
    CameraManager& SetCameraZoom(int aZoomStep);

    [[nodiscard]] Platform::Camera* Camera() const { return _mainCamera.Get(); }
    [[nodiscard]] Platform::CameraFollow2D* FollowCamera() const { return _proCamera.Get(); }
    [[nodiscard]] const Kelmont::KelRect& Bounds() const { return _bounds; }
    [[nodiscard]] float LeftBound() const { return _bounds.left; }
    [[nodiscard]] float TopBound() const { return _bounds.top; }
    [[nodiscard]] float RightBound() const { return _bounds.right; }
    [[nodiscard]] float BottomBound() const { return _bounds.bottom; }

    /// The view of a perspective camera at world depth aDepth (vertical field of view aFieldOfView
    /// degrees, aspect aAspect) on the plane z = 0, centred on aCentre.
    [[nodiscard]] static Kelmont::KelRect ViewRect(Platform::Vec2 aCentre, float aDepth, float aFieldOfView, float aAspect);

private:
    void InitCamera();

    Platform::Ref<Platform::Camera> _mainCamera;
    Platform::Ref<Platform::CameraFollow2D> _proCamera;
    Kelmont::KelRect _bounds;
    Platform::Ref<Platform::Transform> _mainCameraTransform;
    Platform::Ref<Platform::Transform> _proCameraTransform;
    Platform::Ref<Platform::Transform> _cameraDummy; // the main camera's parent, moved for zoom
    Platform::Ref<Platform::CameraPointerInfluence2D> _influence;
    Platform::Ref<Platform::CameraForwardFocus2D> _forwardFocus;
    bool _isInfluence = false;
};

} // namespace Vexmire
