#pragma once
#include "platform/ui/PointerHandler.h"
#include "platform/ui/ProgressBar.h"

namespace Platform {

/// A progress bar the pointer sets: pressing or dragging on the bar's widget moves the value to
/// the pointer, and an optional thumb widget follows the value along the bar.
class Slider : public ProgressBar, public IPointerHandler {
public:
    Ref<Widget> thumb;

    /// Sets the value from a screen point (target pixels) as the UI camera sees it.
    void SetValueFromScreen(const Vec2& aScreen);
    /// The foreground for the value, and the thumb at the value's place along the bar.
    void UpdateVisual() override;

    void OnPress(bool aIsDown) override;
    void OnDrag(const Vec2& aDelta) override;
    static void Describe(TypeBuilder<Slider>& aType);
};

} // namespace Platform
