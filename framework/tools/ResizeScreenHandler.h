#pragma once
#include "framework/core/KelEvent.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"
#include "platform/device/DeviceTypes.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class UIRoot;
}

namespace Kelmont::Tools {

/// The developer overlay's own screen watcher. Each frame it compares the screen's pixel size
/// with the one it saw last; on a change (and so always on its first frame) the size in UI units
/// is width = ceil(h / sh x sw) and height = ceil(h / sh x sh), h being the UI root's active
/// height and sw x sh the screen in pixels, the scale is width / `defaultScreenWidth`, and
/// `EventResized` is raised. An orientation change raises the static `EventOrientationChanged`.
class ResizeScreenHandler : public Platform::SceneComponent {
public:
    using ResizeScreenHandlerDelegate = KelEvent<Platform::Vec2, float>;
    using OrienationChanged = KelEvent<Platform::ScreenOrientation>;

    ResizeScreenHandlerDelegate EventResized;                // size in UI units (aScreenSize), aScale
    static inline OrienationChanged EventOrientationChanged; // aOrientation
    int defaultScreenWidth = 828;                            // reference width of the scale, > 0
    int defaultScreenHeight = 1792;                          // seeds the first height only

    [[nodiscard]] float Width() const { return _width; }
    [[nodiscard]] float Height() const { return _height; }
    [[nodiscard]] float Scale() const { return _scale; }

    /// Adds aCallback to `EventResized`.
    ResizeScreenHandlerDelegate::HandlerId OnResizeEvent(ResizeScreenHandlerDelegate::Handler aCallback) {
        return EventResized.Add(std::move(aCallback));
    }

    /// One look at the screen: what the frame callback runs.
    void CheckScreen();

    void OnWake() override;
    void OnFrame() override { CheckScreen(); }
    static void Describe(Platform::TypeBuilder<ResizeScreenHandler>& aType);

private:
    Platform::Ref<Platform::UIRoot> _uiRoot;
    int _prevWidth = -1; // screen size seen last, pixels
    int _prevHeight = -1;
    float _width = 828.0f; // size in UI units
    float _height = 1792.0f;
    float _scale = 0.0f;
    static inline Platform::ScreenOrientation _orientation = Platform::ScreenOrientation::Portrait;
};

} // namespace Kelmont::Tools
