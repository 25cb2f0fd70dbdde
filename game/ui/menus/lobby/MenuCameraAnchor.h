#pragma once
#include "framework/core/KelNode.h"
#include "platform/core/Ref.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class CameraFollow2D;
}

namespace Vexmire {

/// A point of the menu scene that the 2D camera follows while the level carousel scrolls: when
/// it wakes it becomes the camera's only target (no transition, influence 1) and the camera jumps
/// to it. `SetScrollX` puts it at x = `offset` + `scrollFactor` × scroll, so with the defaults
/// every 100 pixels of scroll move the camera 0.25 units, to the right as the row moves left.
class MenuCameraAnchor : public Platform::SceneComponent {
public:
    float scrollFactor = -0.0025f;
    float offset = 8.0f;

    void SetScrollX(float aX);

    void OnWake() override;
    static void Describe(Platform::TypeBuilder<MenuCameraAnchor>& aType);
};

/// The camera anchors of the loaded menu scene (the carousel moves them all).
class MenuCameraAnchorNode : public Kelmont::KelNode<> {
public:
    Vexmire::MenuCameraAnchor* MenuCameraAnchor = nullptr;

    static constexpr auto Components() { return Kelmont::KelNodeFields(&MenuCameraAnchorNode::MenuCameraAnchor); }
};

} // namespace Vexmire
