/*
 * Holds a clamped, optionally stepped value and mirrors it onto a foreground widget. SetValue
 * updates the visual before raising EventChange, so handlers see the bar already redrawn for the
 * new value.
 */
#include "platform/ui/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/SceneObject.h"
#include "platform/ui/SpriteWidget.h"

namespace Platform {

ProgressBar& ProgressBar::SetValue(float aValue) {
    float value = std::clamp(aValue, 0.0f, 1.0f);
    // Positions include both ends, so 5 steps lie 0.25 apart: 0.6 * 4 = 2.4 rounds to 2, giving
    // 0.5.
    if (steps > 1)
        value = std::round(value * static_cast<float>(steps - 1)) / static_cast<float>(steps - 1);
    if (value == _value)
        return *this;
    _value = value;
    UpdateVisual();
    EventChange.Raise(_value);
    return *this;
}

void ProgressBar::UpdateVisual() {
    Widget* widget = foreground.Get();
    if (widget == nullptr)
        return;
    if (auto* sprite = dynamic_cast<SpriteWidget*>(widget); sprite != nullptr && sprite->type == SpriteWidgetType::Filled) {
        sprite->SetFillAmount(_value);
        return;
    }
    const Widget* own = GetSceneObject().GetComponent<Widget>();
    const int full = own != nullptr ? own->width : widget->width;
    // With a bar 200 wide, a value of 0.25 gives 50; the width never drops below 2, even at value
    // 0.
    widget->SetSize(std::max(2, static_cast<int>(std::lround(full * _value))), widget->height);
}

void ProgressBar::Describe(TypeBuilder<ProgressBar>& aType) {
    aType.Base<SceneComponent>().Name("ProgressBar");
    aType.Field("foreground", &ProgressBar::foreground).Serialized();
    aType.Field("steps", &ProgressBar::steps).Serialized();
    aType.Field("value", &ProgressBar::_value).Serialized();
}

PLATFORM_REGISTER_TYPE(ProgressBar)

} // namespace Platform
