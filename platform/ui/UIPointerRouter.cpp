/*
 * Keeps one state record per pointer id and compares it with the new position, button and hit
 * widget to decide which notifications to send. Update handles press, hold, release and mouse
 * hover; Cancel ends a pointer, and Forget clears a widget from the records. Everything goes out
 * through Send, which calls the handler at once, so a handler runs in the middle of these methods.
 */
#include "platform/ui/UIPointerRouter.h"

namespace Platform {

// Drops events without a target, so callers may pass a null widget when the pointer was or is over
// nothing.
void UIPointerRouter::Send(UIEventKind aKind, Widget* aTarget, const Pointer& aPointer, int64_t aId, Widget* aDragged, Vec2 aDelta) {
    if (aTarget == nullptr || !_deliver)
        return;
    _current = aId;
    _deliver(UIPointerEvent{aKind, aTarget, aDragged, aId, aPointer.Position, aDelta});
}

void UIPointerRouter::Update(int64_t aTouchId, const Vec2& aPosition, bool aDown, Widget* aHit) {
    // A new id gets a fresh record here. Its first delta has no earlier position behind it, but
    // delta is used only while held, after a press has stored one.
    Pointer& p = _pointers[aTouchId];
    const Vec2 delta(aPosition.x - p.Position.x, aPosition.y - p.Position.y);
    p.Position = aPosition;
    const bool mouse = aTouchId == kMouseTouchId;

    if (aDown && !p.Down) {
        // 1. Press: the hovered widget becomes the one under the pointer, then it is pressed.
        if (mouse && p.Hovered != aHit) {
            Send(UIEventKind::HoverOut, p.Hovered, p, aTouchId);
            p.Hovered = aHit;
            Send(UIEventKind::HoverOver, aHit, p, aTouchId);
        }
        p.Down = true;
        p.Dragging = false;
        p.Pressed = aHit;
        p.Over = aHit;
        p.PressPosition = aPosition;
        Send(UIEventKind::Press, aHit, p, aTouchId);
        return;
    }
    if (aDown && p.Down) {
        // 2. Held: drag once past the threshold; entering and leaving widgets is drag over/out.
        const Vec2 moved(aPosition.x - p.PressPosition.x, aPosition.y - p.PressPosition.y);
        // Squares save the root: with a threshold of 4, a move of (3, 3) gives 18 > 16 and drags,
        // while (4, 0) gives 16 and does not.
        if (!p.Dragging && moved.x * moved.x + moved.y * moved.y > DragThreshold * DragThreshold)
            p.Dragging = true;
        if (p.Dragging && (delta.x != 0 || delta.y != 0))
            Send(UIEventKind::Drag, p.Pressed, p, aTouchId, p.Pressed, delta);
        if (aHit != p.Over) {
            Send(UIEventKind::DragOut, p.Over, p, aTouchId, p.Pressed);
            p.Over = aHit;
            Send(UIEventKind::DragOver, aHit, p, aTouchId, p.Pressed);
        }
        return;
    }
    if (!aDown && p.Down) {
        // 3. Release: the pressed widget is released, and clicked when the pointer is still on it.
        Widget* pressed = p.Pressed;
        p.Down = false;
        p.Dragging = false;
        p.Pressed = nullptr;
        p.Over = nullptr;
        Send(UIEventKind::Release, pressed, p, aTouchId);
        // The null check keeps a press and release over empty space from counting as a match; a
        // drag that ends on the pressed widget still clicks.
        if (pressed != nullptr && pressed == aHit)
            Send(UIEventKind::Click, pressed, p, aTouchId);
    }
    // 4. Hover (the mouse only; a finger has nothing to hover with).
    if (mouse && p.Hovered != aHit) {
        Send(UIEventKind::HoverOut, p.Hovered, p, aTouchId);
        p.Hovered = aHit;
        Send(UIEventKind::HoverOver, aHit, p, aTouchId);
    }
}

void UIPointerRouter::Cancel(int64_t aTouchId) {
    const auto found = _pointers.find(aTouchId);
    if (found == _pointers.end())
        return;
    // Copied and erased before sending, so handlers already see the pointer as gone.
    Pointer p = found->second;
    _pointers.erase(found);
    if (p.Down)
        Send(UIEventKind::Release, p.Pressed, p, aTouchId);
    Send(UIEventKind::HoverOut, p.Hovered, p, aTouchId);
}

void UIPointerRouter::CancelAll() {
    while (!_pointers.empty())
        Cancel(_pointers.begin()->first);
}

void UIPointerRouter::Forget(const Widget* aWidget) {
    for (auto& [id, p] : _pointers) {
        if (p.Pressed == aWidget)
            p.Pressed = nullptr;
        if (p.Hovered == aWidget)
            p.Hovered = nullptr;
        if (p.Over == aWidget)
            p.Over = nullptr;
    }
}

Widget* UIPointerRouter::Pressed(int64_t aTouchId) const {
    const auto found = _pointers.find(aTouchId);
    return found == _pointers.end() ? nullptr : found->second.Pressed;
}

Widget* UIPointerRouter::Hovered(int64_t aTouchId) const {
    const auto found = _pointers.find(aTouchId);
    return found == _pointers.end() ? nullptr : found->second.Hovered;
}

bool UIPointerRouter::IsDragging(int64_t aTouchId) const {
    const auto found = _pointers.find(aTouchId);
    return found != _pointers.end() && found->second.Dragging;
}

} // namespace Platform
