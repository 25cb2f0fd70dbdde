/*
 * Converts pointer positions into bar values. Presses and drags both read the UI camera's current
 * position and pass through SetValueFromScreen, which relies on ProgressBar::SetValue for
 * clamping, snapping and the change event.
 */
#include "platform/ui/Slider.h"

#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/Widget.h"

namespace Platform {

void Slider::SetValueFromScreen(const Vec2& aScreen) {
    const Widget* bar = GetSceneObject().GetComponent<Widget>();
    const UICamera* ui = UICamera::Current();
    const Camera* camera = ui != nullptr ? ui->GetCamera() : nullptr;
    if (bar == nullptr || camera == nullptr)
        return;
    // Unprojecting needs a depth, so the bar's own distance from the camera is used to land the
    // pointer at the bar's depth.
    const float distance = camera->WorldToScreenPoint(GetTransform().Position()).z;
    const Vec3 local = GetTransform().InverseTransformPoint(camera->ScreenToWorldPoint({aScreen.x, aScreen.y, distance}));
    const Rect r = bar->LocalRect();
    // For a bar from -100 with width 200, local x -50 gives 0.25; points beyond the ends are
    // clamped by SetValue.
    SetValue(r.width > 0 ? (local.x - r.XMin()) / r.width : 0.0f);
    UpdateVisual();
}

void Slider::UpdateVisual() {
    ProgressBar::UpdateVisual();
    const Widget* bar = GetSceneObject().GetComponent<Widget>();
    Widget* t = thumb.Get();
    if (bar == nullptr || t == nullptr)
        return;
    const Rect r = bar->LocalRect();
    Vec3 p = t->GetTransform().LocalPosition();
    // Only x changes, so the thumb keeps its own y and z.
    p.x = r.XMin() + r.width * _value;
    t->GetTransform().SetLocalPosition(p);
}

void Slider::OnPress(bool aIsDown) {
    if (aIsDown) {
        if (const UICamera* ui = UICamera::Current())
            SetValueFromScreen(ui->CurrentPosition());
    }
}

void Slider::OnDrag(const Vec2& aDelta) {
    (void)aDelta;
    if (const UICamera* ui = UICamera::Current())
        SetValueFromScreen(ui->CurrentPosition());
}

void Slider::Describe(TypeBuilder<Slider>& aType) {
    aType.Base<ProgressBar>().Name("Slider");
    aType.Field("thumb", &Slider::thumb).Serialized();
}

PLATFORM_REGISTER_TYPE(Slider)

} // namespace Platform
