/*
 * Fits a UI to the screen by scaling its root so that activeHeight virtual pixels span the two
 * world units seen by an orthographic camera of size 1. Create builds the root and camera pair;
 * switched-on roots are kept in a list whose first entry the drawing code rescales before it lays
 * out widgets. Frame size comes from the current graphics device, with fixed values when there is
 * none.
 */
#include "platform/ui/UIRoot.h"

#include <algorithm>
#include <vector>

#include "platform/render/GraphicsDevice.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UICamera.h"

namespace Platform {
namespace {

std::vector<UIRoot*>& Roots() {
    static std::vector<UIRoot*> roots;
    return roots;
}

float FrameAspect() {
    const GraphicsDevice* device = GraphicsDevice::Current();
    // A height of zero would divide by zero below, so it takes the fallback too.
    if (device == nullptr || device->FrameHeight() <= 0)
        return 16.0f / 9.0f;
    return static_cast<float>(device->FrameWidth()) / static_cast<float>(device->FrameHeight());
}

float FrameHeight() {
    const GraphicsDevice* device = GraphicsDevice::Current();
    return device != nullptr ? static_cast<float>(device->FrameHeight()) : 720.0f;
}

} // namespace

UIRoot& UIRoot::Create(std::string aName, int aLayer, int aActiveHeight) {
    SceneObject& rootObject = SceneObject::Create(std::move(aName));
    rootObject.SetLayer(aLayer);
    UIRoot& root = rootObject.AddComponent<UIRoot>();
    root.activeHeight = std::max(1, aActiveHeight);
    SceneObject& cameraObject = SceneObject::Create("UI Camera", &rootObject.GetTransform());
    cameraObject.SetLayer(aLayer);
    // Local units, shrunk by the root's scale: with an activeHeight of 720, 100 is about 0.28
    // world units.
    cameraObject.GetTransform().SetLocalPosition({0, 0, -100});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 1; // the root's scale makes activeHeight pixels two units
    camera.depth = 1;
    camera.clearFlags = CameraClearFlags::Depth;
    camera.cullingMask = LayerMask::Of(aLayer);
    cameraObject.AddComponent<UICamera>();
    return root;
}

UIRoot* UIRoot::First() { return Roots().empty() ? nullptr : Roots().front(); }

void UIRoot::OnSwitchOn() {
    if (std::find(Roots().begin(), Roots().end(), this) == Roots().end())
        Roots().push_back(this);
    UpdateScale();
}

void UIRoot::OnSwitchOff() { std::erase(Roots(), this); }

// A 1080-pixel frame with activeHeight 720 gives 1.5.
float UIRoot::PixelSizeAdjustment() const { return FrameHeight() / static_cast<float>(std::max(1, activeHeight)); }

Rect UIRoot::LocalRect() const {
    const float h = static_cast<float>(std::max(1, activeHeight));
    // The height is fixed and the width follows the frame: 720 at 16:9 gives 1280, a rectangle
    // starting at (-640, -360).
    const float w = h * FrameAspect();
    return {-w / 2, -h / 2, w, h};
}

void UIRoot::UpdateScale() {
    // The UI camera is orthographic with a size of 1: two world units from bottom to top.
    const float s = 2.0f / static_cast<float>(std::max(1, activeHeight));
    // For 720 the scale is about 0.00278, and 720 times that is 2.
    GetTransform().SetLocalScale({s, s, s});
}

void UIRoot::Describe(TypeBuilder<UIRoot>& aType) {
    aType.Base<SceneComponent>().Name("UIRoot");
    aType.Field("activeHeight", &UIRoot::activeHeight).Serialized();
}

PLATFORM_REGISTER_TYPE(UIRoot)

} // namespace Platform
