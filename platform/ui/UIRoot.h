#pragma once
#include <string>

#include "platform/core/Rect.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {

/// The top of a UI: its children are laid out in virtual pixels, activeHeight of them covering
/// the screen's height whatever its resolution. Scales its object each frame to match.
class UIRoot : public SceneComponent {
public:
    int activeHeight = 720; // virtual pixels from the bottom to the top of the screen, > 0

    /// A new UI: an object aName with a root of aActiveHeight virtual pixels and, below it, "UI
    /// Camera": orthographic, drawn after the world cameras without clearing, seeing only
    /// aLayer, with the UI camera's pointer delivery. Both objects are on aLayer.
    static UIRoot& Create(std::string aName, int aLayer, int aActiveHeight);

    /// The first switched-on root, or none.
    [[nodiscard]] static UIRoot* First();
    /// Screen pixels per virtual pixel.
    [[nodiscard]] float PixelSizeAdjustment() const;
    /// The screen in the root's space: centred, activeHeight high, as wide as the aspect gives.
    [[nodiscard]] Rect LocalRect() const;
    /// Applies the scale for the current frame size (done each frame before drawing).
    void UpdateScale();

    void OnSwitchOn() override;
    void OnSwitchOff() override;
    static void Describe(TypeBuilder<UIRoot>& aType);
};

} // namespace Platform
