/*
 * Lets one touch at a time drag a layout control, and reports the press and the release through
 * EventOver and EventOut. Press records the touch and the starting position, Drag adds that
 * touch's movement, and Release frees the control for the next one.
 */
#include "game/ui/menus/controls/MovableButtonView.h"

#include <algorithm>

#include "game/core/boot/Game.h"
#include "game/ui/base/ResizeScreenHandler.h"
#include "platform/device/Device.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UICamera.h"

namespace Vexmire {

using Platform::Vec3;

// Keeps the field and the transform equal. No limits are applied here; the caller must clamp.
void MovableButtonView::SetScale(float aScale) {
    scale = aScale;
    GetTransform().SetLocalScale(Vec3(aScale, aScale, aScale));
}

// Adding the two positions holds while the control sits directly under an unrotated, unscaled root
// container.
Vec3 MovableButtonView::ScreenPosition() const {
    const Vec3 root = rootContainer ? rootContainer->LocalPosition() : Vec3();
    return root + GetTransform().LocalPosition();
}

void MovableButtonView::Press(int aTouchId) {
    if (!resizeScreenHandler || _isTouched)
        return;
    _isTouched = true;
    _currentTouchID = aTouchId;
    const Vec3& position = GetTransform().LocalPosition();
    // Despite its name this holds the running position, not a difference; Drag adds to it.
    _deltaPos = Platform::Vec2(position.x, position.y);
    EventOver.Invoke(this);
}

void MovableButtonView::Release() {
    _isTouched = false;
    _currentTouchID = kNoTouch;
    EventOut.Invoke(this);
}

void MovableButtonView::Drag(int aTouchId, const Platform::Vec2& aDelta) {
    if (!_isTouched || aTouchId != _currentTouchID || !resizeScreenHandler)
        return;
    // Screen pixels to UI units.
    const float factor = resizeScreenHandler->Width() / static_cast<float>(std::max(1, Platform::Device::ScreenWidth()));
    // With a width of 1280 units on a 2560-pixel screen the factor is 0.5, so a 30-pixel drag
    // moves the control 15 units.
    _deltaPos.x += aDelta.x * factor;
    _deltaPos.y += aDelta.y * factor;
    GetTransform().SetLocalPosition(Vec3(_deltaPos.x, _deltaPos.y, 0.0f));
}

namespace {
// Press and drag both take their id from here, so Drag can tell the pressing touch from another.
int CurrentTouch() {
    const Platform::UICamera* camera = Platform::UICamera::Current();
    return camera != nullptr ? static_cast<int>(camera->CurrentTouchId()) : MovableButtonView::kNoTouch;
}
} // namespace

void MovableButtonView::OnPress(bool aIsDown) {
    if (aIsDown)
        Press(CurrentTouch());
    else
        Release();
}

void MovableButtonView::OnDrag(const Platform::Vec2& aDelta) { Drag(CurrentTouch(), aDelta); }

void MovableButtonView::Describe(Platform::TypeBuilder<MovableButtonView>& aType) {
    aType.Base<UIElement>();
    aType.Field("rootContainer", &MovableButtonView::rootContainer).Serialized();
    aType.Field("isButton", &MovableButtonView::isButton).Serialized();
    aType.Field("button", &MovableButtonView::button).Serialized();
    aType.Field("isStick", &MovableButtonView::isStick).Serialized();
    aType.Field("stick", &MovableButtonView::stick).Serialized();
    aType.Field("scale", &MovableButtonView::scale).Serialized();
    aType.Field("scaleOffset", &MovableButtonView::scaleOffset).Serialized();
    // Until this is injected, Press and Drag do nothing.
    aType.Field("ResizeScreenHandler", &MovableButtonView::resizeScreenHandler).Inject();
    aType.Field("game", &MovableButtonView::game).Inject();
}

PLATFORM_REGISTER_TYPE(MovableButtonView)

} // namespace Vexmire
