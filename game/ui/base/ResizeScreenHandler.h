#pragma once
#include "framework/core/KelEvent.h"
#include "platform/core/Vec2.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// The boot scene's screen-size watcher: views lay themselves out from its size and scale and hear
/// of changes through `EventResized`. The composition root registers it as a singleton.
class ResizeScreenHandler : public Platform::SceneComponent {
public:
    using ResizeScreenHandlerDelegate = Kelmont::KelEvent<Platform::Vec2, float>;

    ResizeScreenHandlerDelegate EventResized; // screen size in pixels, scale
    int defaultScreenWidth = 828;             // reference width of the scale, pixels > 0
    int defaultScreenHeight = 1792;           // reference height, pixels > 0

    [[nodiscard]] float Width() const { return _width; }
    [[nodiscard]] float Height() const { return _height; }
    [[nodiscard]] float Scale() const { return _scale; }

    /// Adds aCallback to `EventResized`; the caller runs its own handler once itself.
    Kelmont::KelEvent<Platform::Vec2, float>::HandlerId OnResizeEvent(ResizeScreenHandlerDelegate::Handler aCallback) {
        return EventResized.Add(std::move(aCallback));
    }

    static void Describe(Platform::TypeBuilder<ResizeScreenHandler>& aType);

private:
    float _width = 828.0f; // layout size in UI units
    float _height = 1792.0f;
    float _scale = 0.0f; // _width / defaultScreenWidth
};

} // namespace Vexmire
