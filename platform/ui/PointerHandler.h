#pragma once
#include "platform/core/Vec2.h"

namespace Platform {

class Widget;

/// What a component on a widget's object implements to hear the UI camera's notifications.
/// The camera's current touch (UICamera::CurrentTouchId, CurrentPosition) is set during each call.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPress(bool aIsDown) { (void)aIsDown; }
    virtual void OnClick() {}
    virtual void OnHover(bool aIsOver) { (void)aIsOver; }
    virtual void OnDrag(const Vec2& aDelta) { (void)aDelta; }
    /// The pointer, pressed on aDragged, came onto this widget.
    virtual void OnDragOver(Widget* aDragged) { (void)aDragged; }
    virtual void OnDragOut(Widget* aDragged) { (void)aDragged; }
};

} // namespace Platform
