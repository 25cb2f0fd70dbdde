#pragma once
#include <cstdint>
#include <functional>
#include <map>

#include "platform/core/Vec2.h"

namespace Platform {

class Widget;

enum class UIEventKind { Press, Release, Click, HoverOver, HoverOut, Drag, DragOver, DragOut };

/// One notification for a widget under (or once under) a pointer.
struct UIPointerEvent {
    UIEventKind Kind = UIEventKind::Press;
    Widget* Target = nullptr;  // the widget notified; never null when delivered
    Widget* Dragged = nullptr; // for drag over/out and drag: the widget the pointer pressed
    int64_t TouchId = 0;       // kMouseTouchId for the mouse, else the finger
    Vec2 Position;             // screen pixels, bottom-left origin
    Vec2 Delta;                // movement since the last update (drag)
};

/// Turns each pointer's position, button state and the widget under it into press, release,
/// click, hover and drag notifications. Knows nothing of hit-testing: the caller passes the
/// widget it found under the pointer, or none. Widgets are not owned; call Forget before one
/// goes away.
class UIPointerRouter {
public:
    static constexpr int64_t kMouseTouchId = -1;
    using DeliverHandler = std::function<void(const UIPointerEvent&)>;

    explicit UIPointerRouter(DeliverHandler aDeliver) : _deliver(std::move(aDeliver)) {}

    /// Pixels a pressed pointer must move before it counts as dragging.
    float DragThreshold = 4.0f;

    /// One pointer's state this frame. A press on a widget and a release on the same widget
    /// click it; a release elsewhere does not. The mouse also hovers while no button is down.
    void Update(int64_t aTouchId, const Vec2& aPosition, bool aDown, Widget* aHit);
    /// The pointer is gone (a finger lifted or cancelled): the pressed widget is released without
    /// a click, a hovered one gets hover out.
    void Cancel(int64_t aTouchId);
    /// Cancels every pointer it follows (something covers the UI).
    void CancelAll();
    /// Drops every reference to aWidget (it is being destroyed); no notification is sent to it.
    void Forget(const Widget* aWidget);

    [[nodiscard]] Widget* Pressed(int64_t aTouchId) const;
    [[nodiscard]] Widget* Hovered(int64_t aTouchId) const;
    [[nodiscard]] bool IsDragging(int64_t aTouchId) const;
    /// The pointer whose notification is being delivered (valid inside the handler).
    [[nodiscard]] int64_t CurrentTouchId() const { return _current; }

private:
    struct Pointer {
        bool Down = false;
        bool Dragging = false;
        Widget* Pressed = nullptr;
        Widget* Hovered = nullptr;
        Widget* Over = nullptr; // widget under the pointer at the last update while down
        Vec2 PressPosition;
        Vec2 Position;
    };
    void Send(UIEventKind aKind, Widget* aTarget, const Pointer& aPointer, int64_t aId, Widget* aDragged = nullptr, Vec2 aDelta = {});

    DeliverHandler _deliver;
    std::map<int64_t, Pointer> _pointers;
    int64_t _current = 0;
};

} // namespace Platform
