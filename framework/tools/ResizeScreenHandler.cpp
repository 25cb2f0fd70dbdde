/*
 * Tracks the screen's size in UI units and its orientation, and raises an event when either
 * changes. OnWake finds the UI root and resets the remembered pixel size; CheckScreen then
 * compares, recomputes and notifies. MovablePanel::Drag reads the resulting Width() to convert
 * pixels.
 */
#include "framework/tools/ResizeScreenHandler.h"

#include <algorithm>
#include <cmath>

#include "framework/log/K.h"
#include "platform/device/Device.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIRoot.h"

namespace Kelmont::Tools {

namespace {

// The first UI root of the loaded scenes, switched on yet or not: it may wake after this object.
Platform::UIRoot* FindUIRoot() {
    if (Platform::UIRoot* root = Platform::UIRoot::First())
        return root;
    for (Platform::Scene* scene : Platform::SceneManager::Scenes()) {
        for (const auto& object : scene->Roots()) {
            if (auto* root = object->GetComponentInChildren<Platform::UIRoot>(true))
                return root;
        }
    }
    return nullptr;
}

} // namespace

void ResizeScreenHandler::OnWake() {
    _uiRoot = FindUIRoot();
    K::Assert(!_uiRoot, "Can't find UIRoot on the scene!", "ResizeScreenHandler", this);
    _orientation = Platform::Device::Orientation();
    // No real screen measures -1, so the first CheckScreen counts as a change and raises
    // EventResized.
    _prevWidth = -1;
    _prevHeight = -1;
    _width = static_cast<float>(defaultScreenWidth);
    _height = static_cast<float>(defaultScreenHeight);
}

void ResizeScreenHandler::CheckScreen() {
    const int screenWidth = Platform::Device::ScreenWidth();
    const int screenHeight = Platform::Device::ScreenHeight();
    if (screenWidth != _prevWidth || screenHeight != _prevHeight) {
        // Without a root (asserted at wake) the reference height stands in for its active height.
        const Platform::UIRoot* root = _uiRoot.Get();
        const float h = static_cast<float>(root != nullptr ? root->activeHeight : defaultScreenHeight);
        const float sh = static_cast<float>(std::max(1, screenHeight));
        // With an active height of 1000, a 1500 x 2000 screen has a factor of 0.5 and becomes 750
        // x 1000 units. Fractions round up: 1501 pixels give 751.
        _width = std::ceil(h / sh * static_cast<float>(screenWidth));
        _height = std::ceil(h / sh * sh);
        // A width of 750 against the reference 828 gives about 0.91; a reference of 0 gives scale
        // 0 instead of a division by zero.
        _scale = defaultScreenWidth > 0 ? _width / static_cast<float>(defaultScreenWidth) : 0.0f;
        // Raised after the three fields are set, so a handler that reads Width() or Scale() gets
        // the new values.
        EventResized.Invoke(Platform::Vec2(_width, _height), _scale);
        _prevWidth = screenWidth;
        _prevHeight = screenHeight;
    }
    const Platform::ScreenOrientation orientation = Platform::Device::Orientation();
    // Checked apart from the size, since a half turn can leave the pixel size unchanged.
    if (orientation != _orientation) {
        _orientation = orientation;
        EventOrientationChanged.Invoke(orientation);
    }
}

void ResizeScreenHandler::Describe(Platform::TypeBuilder<ResizeScreenHandler>& aType) {
    aType.Base<Platform::SceneComponent>().Name("ToolsResizeScreenHandler");
    aType.Field("defaultScreenWidth", &ResizeScreenHandler::defaultScreenWidth).Serialized();
    aType.Field("defaultScreenHeight", &ResizeScreenHandler::defaultScreenHeight).Serialized();
}

PLATFORM_REGISTER_TYPE(ResizeScreenHandler)

} // namespace Kelmont::Tools
