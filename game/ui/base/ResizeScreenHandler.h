#pragma once
#include "framework/core/KelEvent.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"
#include "platform/device/DeviceTypes.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class UIRoot;
}

namespace Vexmire {

/// The boot scene's screen-size watcher: views lay themselves out from its size and scale and hear
/// of changes through `EventResized`. Each frame it compares the screen's pixel size with the one
/// it saw last; on a change (and always on its first frame) it works out the layout size in UI
/// units, k = the UI root's active height / screen height, width and height = ceiling(k x pixels),
/// scale = width / `defaultScreenWidth`, and raises `EventResized`. An orientation change raises
/// the static `EventOrientationChanged`. The composition root registers it as a singleton.
class ResizeScreenHandler : public Platform::SceneComponent {
public:
    using ResizeScreenHandlerDelegate = Kelmont::KelEvent<Platform::Vec2, float>;
    using OrienationChanged = Kelmont::KelEvent<Platform::ScreenOrientation>;

    ResizeScreenHandlerDelegate EventResized;                // layout size in UI units (aScreenSize), aScale
    static inline OrienationChanged EventOrientationChanged; // aOrientation
    int defaultScreenWidth = 828;                            // reference width of the scale, pixels > 0
    int defaultScreenHeight = 1792;                          // reference height, pixels > 0

    [[nodiscard]] float Width() const { return _width; }
    [[nodiscard]] float Height() const { return _height; }
    [[nodiscard]] float Scale() const { return _scale; }

    /// Adds aCallback to `EventResized`; the caller runs its own handler once itself.
    ResizeScreenHandlerDelegate::HandlerId OnResizeEvent(ResizeScreenHandlerDelegate::Handler aCallback) {
        return EventResized.Add(std::move(aCallback));
    }

    /// One check of the screen: what the frame callback runs.
    void CheckScreen();

    void OnWake() override;
    void OnFrame() override { CheckScreen(); }

    static void Describe(Platform::TypeBuilder<ResizeScreenHandler>& aType);

private:
    Platform::Ref<Platform::UIRoot> _uiRoot;
    int _prevWidth = -1; // screen size seen last, pixels
    int _prevHeight = -1;
    float _width = 828.0f; // layout size in UI units
    float _height = 1792.0f;
    float _scale = 0.0f; // _width / defaultScreenWidth
    static inline Platform::ScreenOrientation _orientation = Platform::ScreenOrientation::Portrait;
};

} // namespace Vexmire
