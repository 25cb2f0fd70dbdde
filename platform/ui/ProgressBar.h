#pragma once
#include "platform/core/HandlerList.h"
#include "platform/core/Ref.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {

class Widget;

/// A value 0..1 shown by a foreground widget: a filled sprite gets the value as its fill
/// amount, any other widget is sized to that share of the bar's own widget width.
class ProgressBar : public SceneComponent {
public:
    Ref<Widget> foreground;
    int steps = 0; // > 1 snaps the value to that many positions

    HandlerList<float> EventChange;

    [[nodiscard]] float Value() const { return _value; }
    /// Clamped to 0..1 (and snapped to the steps); raises EventChange when it changes.
    ProgressBar& SetValue(float aValue);
    /// Updates the foreground for the value.
    virtual void UpdateVisual();

    void OnStart() override { UpdateVisual(); }
    static void Describe(TypeBuilder<ProgressBar>& aType);

protected:
    float _value = 1.0f;
};

} // namespace Platform
