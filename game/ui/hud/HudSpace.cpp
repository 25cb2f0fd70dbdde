/*
 * Maps a world point through the main camera's viewport to UI units around the screen centre,
 * reading the camera, the UI root and the screen size afresh on each call.
 */
#include "game/ui/hud/HudSpace.h"

#include <cmath>

#include "platform/core/MathFunctions.h"
#include "platform/device/Device.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIRoot.h"

namespace Vexmire {

Platform::Vec3 HudSpace::UIPosition(const Platform::Vec3& aWorld) {
    const Platform::Camera* camera = Platform::Camera::Main();
    const Platform::UIRoot* root = Platform::UIRoot::First();
    const int screenWidth = Platform::Device::ScreenWidth();
    const int screenHeight = Platform::Device::ScreenHeight();
    if (camera == nullptr || root == nullptr || screenWidth <= 0 || screenHeight <= 0)
        return {};
    const Platform::Vec3 viewport = camera->WorldToViewportPoint(aWorld);
    const auto h = static_cast<float>(root->activeHeight);
    // The width follows the screen's proportions: an active height of 540 on a 1920 by 1080 screen
    // gives 960, so a viewport x of 0.75 lands at 720 - 480 = 240.
    const float w = std::ceil(h / static_cast<float>(screenHeight) * static_cast<float>(screenWidth));
    const float height = std::ceil(h / static_cast<float>(screenHeight) * static_cast<float>(screenHeight));
    return {viewport.x * w - w / 2.0f, viewport.y * height - height / 2.0f, 0.0f};
}

Platform::Vec3 HudSpace::UIPositionRounded(const Platform::Vec3& aWorld) {
    const Platform::Vec3 position = UIPosition(aWorld);
    return {Platform::Math::Round(position.x), Platform::Math::Round(position.y), 0.0f};
}

} // namespace Vexmire
