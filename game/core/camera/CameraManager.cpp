/*
 * Wraps the scene's main camera and the 2D follow camera, and derives from them the world
 * rectangle currently in view. Setup looks up both cameras and their optional components once;
 * later calls go through those stored references and do nothing where one is empty, so a scene
 * without some of them still runs. Zooming moves the main camera's parent rather than changing the
 * field of view, and the view rectangle follows only at the next Update.
 */
#include "game/core/camera/CameraManager.h"

#include <cmath>

#include "framework/log/K.h"
#include "platform/camera2d/CameraFollow2D.h"
#include "platform/camera2d/CameraForwardFocus2D.h"
#include "platform/camera2d/CameraPointerInfluence2D.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Vexmire {

using Kelmont::K;

namespace {
constexpr const char* kSender = "CameraManager";
constexpr float kDegToRad = 0.017453292f;
constexpr float kZoomDepths[CameraManager::kZoomSteps] = {0.0f, -1.5f, -3.0f};
} // namespace

CameraManager::CameraManager(std::string aCameraName) {
    K::Assert(Platform::SceneManager::FindActive(aCameraName) == nullptr, "Can't find the `" + aCameraName + "` camera.", kSender, nullptr,
              true);
    _bounds = Kelmont::KelRect(0.0f, 0.0f, 0.0f, 0.0f);
    InitCamera();
}

// The two cameras are looked up independently, so a missing main camera still leaves Move working,
// while Update needs both.
void CameraManager::InitCamera() {
    Platform::Camera* camera = Platform::Camera::Main();
    if (camera == nullptr) {
        K::Warning("[CameraManager] There is no main camera; the view bounds stay (0, 0, 0, 0).");
    } else {
        _mainCamera = camera;
        Platform::Transform& transform = camera->GetSceneObject().GetTransform();
        _mainCameraTransform = &transform;
        _cameraDummy = transform.Parent();
        _influence = camera->GetSceneObject().GetComponent<Platform::CameraPointerInfluence2D>();
        _forwardFocus = camera->GetSceneObject().GetComponent<Platform::CameraForwardFocus2D>();
        if (_cameraDummy.IsNone()) {
            K::Warning("[CameraManager] The main camera has no parent to zoom with; zoom steps change nothing.");
        }
    }
    if (Platform::CameraFollow2D* follow = Platform::CameraFollow2D::Instance()) {
        _proCamera = follow;
        _proCameraTransform = &follow->GetSceneObject().GetTransform();
    } else {
        K::Warning("[CameraManager] There is no follow camera; the view bounds stay where they are.");
    }
    // Must come after the lookups above: with _influence still empty, only the flag would change
    // and the component would keep its own maxima.
    SetIsInfluence(false);
    if (auto* focus = _forwardFocus.Get()) {
        focus->SetEnabled(false);
    }
}

// The width is the frustum's at distance aDepth, and fabs makes a negative depth valid. With
// centre (5, 3), depth -10, field of view 90 and aspect 2, tan(45°) is 1, so the size is 40 by 20
// and the corner (-15, -7).
Kelmont::KelRect CameraManager::ViewRect(Platform::Vec2 aCentre, float aDepth, float aFieldOfView, float aAspect) {
    const float width = std::fabs(aAspect * 2.0f * aDepth * std::tan(aFieldOfView / 2.0f * kDegToRad));
    // A zero aspect gives an empty rectangle instead of dividing by zero.
    const float height = aAspect != 0.0f ? std::fabs(width / aAspect) : 0.0f;
    return Kelmont::KelRect(aCentre.x - width / 2.0f, aCentre.y - height / 2.0f, width, height);
}

void CameraManager::Update() {
    Platform::Camera* camera = _mainCamera.Get();
    Platform::Transform* follow = _proCameraTransform.Get();
    // Returning early keeps the last computed bounds rather than clearing them.
    if (camera == nullptr || follow == nullptr) {
        return;
    }
    const Platform::Vec3 position = follow->Position();
    // Using z itself as the distance assumes that the viewed plane lies at z = 0.
    const float depth = camera->GetSceneObject().GetTransform().Position().z;
    _bounds = ViewRect({position.x, position.y}, depth, camera->fieldOfView, camera->Aspect());
}

void CameraManager::Move(float aDeltaTime) {
    if (auto* follow = _proCamera.Get()) {
        follow->Move(aDeltaTime);
    }
}

CameraManager& CameraManager::SetIsInfluence(bool aIsInfluence) {
    _isInfluence = aIsInfluence;
    if (auto* influence = _influence.Get()) {
        const float maximum = aIsInfluence ? kInfluence : 0.0f;
        influence->maxHorizontalInfluence = maximum;
        influence->maxVerticalInfluence = maximum;
    }
    return *this;
}

CameraManager& CameraManager::SetCursorPosition(float aX, float aY) {
    Platform::Camera* camera = _mainCamera.Get();
    Platform::CameraPointerInfluence2D* influence = _influence.Get();
    if (camera == nullptr || influence == nullptr) {
        return *this;
    }
    // The arguments are world coordinates on the z = 0 plane, converted because the influence
    // component is given a screen point.
    const Platform::Vec3 screen = camera->WorldToScreenPoint({aX, aY, 0.0f});
    influence->SetCursorPosition({screen.x, screen.y});
    return *this;
}

CameraManager& CameraManager::SetCameraZoom(int aZoomStep) {
    // A step outside 0 to 2 is ignored and the current zoom stays.
    if (aZoomStep < 0 || aZoomStep >= kZoomSteps) {
        return *this;
    }
    if (auto* dummy = _cameraDummy.Get()) {
        // Also resets the parent's local x and y to 0, so any offset kept there is lost.
        dummy->SetLocalPosition({0.0f, 0.0f, kZoomDepths[aZoomStep]});
    }
    return *this;
}

} // namespace Vexmire
