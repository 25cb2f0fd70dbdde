/*
 * Passes the pointer callbacks of IPointerHandler on to handler lists, so code can react to a
 * widget without a handler class of its own. UICamera finds the component on the target's object
 * and calls the overrides; each raises one event.
 */
#pragma once
#include "platform/core/HandlerList.h"
#include "platform/scene/SceneComponent.h"
#include "platform/ui/PointerHandler.h"

namespace Platform {

/// Turns a widget's pointer notifications into events anyone can subscribe to.
class UIEventListener : public SceneComponent, public IPointerHandler {
public:
    HandlerList<> EventPress;
    HandlerList<> EventRelease;
    HandlerList<> EventClick;
    HandlerList<> EventHoverOver;
    HandlerList<> EventHoverOut;
    HandlerList<const Vec2&> EventDrag;
    // The argument is the widget the pointer pressed, not the one now under it.
    HandlerList<Widget*> EventDragOver;
    HandlerList<Widget*> EventDragOut;

    void OnPress(bool aIsDown) override { aIsDown ? EventPress.Raise() : EventRelease.Raise(); }
    void OnClick() override { EventClick.Raise(); }
    void OnHover(bool aIsOver) override { aIsOver ? EventHoverOver.Raise() : EventHoverOut.Raise(); }
    void OnDrag(const Vec2& aDelta) override { EventDrag.Raise(aDelta); }
    void OnDragOver(Widget* aDragged) override { EventDragOver.Raise(aDragged); }
    void OnDragOut(Widget* aDragged) override { EventDragOut.Raise(aDragged); }

    static void Describe(TypeBuilder<UIEventListener>& aType) { aType.Base<SceneComponent>().Name("UIEventListener"); }
};

} // namespace Platform
