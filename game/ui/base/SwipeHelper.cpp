/*
 * Polls touches and then the mouse, and turns a long enough drag into a direction and a corner.
 * Both input paths write the same two points, the drag's origin and its latest position, and leave
 * the verdict to DetectSwipe, which stores it in _swipe. UpdateInput clears that result first, so
 * the owner has to read Swipe after each step, before the next one.
 */
#include "game/ui/base/SwipeHelper.h"

#include <cmath>

#include "framework/log/K.h"
#include "platform/input/InputSystem.h"

namespace Vexmire {

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
}

SwipeHelper::SwipeHelper(Platform::InputSystem* aInput) : _input(aInput) {}

Platform::InputSystem& SwipeHelper::Input() const { return _input != nullptr ? *_input : Platform::InputSystem::Instance(); }

int SwipeHelper::MouseButtonIndex() {
    if (mouseButton == "Fire1")
        return 0;
    if (mouseButton == "Fire2")
        return 1;
    if (mouseButton == "Fire3")
        return 2;
    // This runs on every poll, so the name is remembered to keep the log from filling; a different
    // unknown name warns again.
    if (_warnedButton != mouseButton) {
        _warnedButton = mouseButton;
        Kelmont::K::Warning("Unknown button `" + mouseButton + "`: the primary mouse button is read instead", "SwipeHelper");
    }
    return 0;
}

void SwipeHelper::UpdateInput() {
    _swipe = SwipeData{_fingerDownPosition, _fingerUpPosition, SwipeDirection::None, SwipeCorner::None};
    // The mouse is read only when the touches gave no swipe, so it cannot overwrite a touch result
    // from the same step.
    if (!UpdateTouchInput())
        UpdateMouseInput();
}

bool SwipeHelper::UpdateTouchInput() {
    bool detected = false;
    for (const Platform::Touch& touch : Input().Touches()) {
        if (touch.phase == Platform::TouchPhase::Began) {
            // Both points start at the press, so the distance begins at 0 and nothing of an
            // earlier drag is counted.
            _fingerUpPosition = touch.position;
            _fingerDownPosition = touch.position;
        }
        if (!detectSwipeOnlyAfterRelease && touch.phase == Platform::TouchPhase::Moved) {
            _fingerDownPosition = touch.position;
            detected = DetectSwipe();
        }
        if (touch.phase == Platform::TouchPhase::Ended) {
            _fingerDownPosition = touch.position;
            detected = DetectSwipe();
        }
    }
    return detected;
}

bool SwipeHelper::UpdateMouseInput() {
    Platform::InputSystem& input = Input();
    const int button = MouseButtonIndex();
    bool detected = false;
    if (input.GetMouseButtonDown(button)) {
        _fingerUpPosition = input.MousePosition();
        _fingerDownPosition = input.MousePosition();
        _isMouseDown = true;
    }
    // The pressed flag keeps plain pointer movement, with no button held, from being measured as a
    // drag.
    if (!detectSwipeOnlyAfterRelease && _isMouseDown) {
        _fingerDownPosition = input.MousePosition();
        detected = DetectSwipe();
    }
    if (input.GetMouseButtonUp(button)) {
        _fingerDownPosition = input.MousePosition();
        detected = DetectSwipe();
        _isMouseDown = false;
    }
    return detected;
}

bool SwipeHelper::DetectSwipe() {
    const Platform::Vec2 latest = _fingerDownPosition;
    const Platform::Vec2 origin = _fingerUpPosition;
    const float dx = latest.x - origin.x;
    const float dy = latest.y - origin.y;
    // The limit itself is not a swipe: a drag of (6, 8) is exactly 10 pixels long and is rejected
    // at the default setting.
    if (std::sqrt(dx * dx + dy * dy) <= minDistanceForSwipe)
        return false;

    SwipeDirection direction;
    // Equal distances count as horizontal: (20, 20) gives Right, not Up.
    if (std::fabs(dy) > std::fabs(dx)) {
        direction = dy > 0.0f ? SwipeDirection::Up : SwipeDirection::Down;
    } else {
        direction = dx > 0.0f ? SwipeDirection::Right : SwipeDirection::Left;
    }
    // The angle of the way back from the latest point to the origin; both axes excluded.
    const float angle = std::atan2(origin.y - latest.y, origin.x - latest.x) * kDegreesPerRadian;
    // The angle points backwards, so "inside" means that the drag went left. A drag of (30, 20)
    // has the way back (-30, -20), about -146 degrees: negative and not inside, hence RightTop. A
    // drag of (-30, -20) gives about 34 degrees, hence LeftBottom.
    const bool inside = std::fabs(angle) > 0.0f && std::fabs(angle) < 90.0f;
    SwipeCorner corner;
    if (angle < 0.0f) {
        corner = inside ? SwipeCorner::LeftTop : SwipeCorner::RightTop;
    } else {
        corner = inside ? SwipeCorner::LeftBottom : SwipeCorner::RightBottom;
    }
    _fingerUpPosition = latest;
    _swipe.direction = direction;
    _swipe.corner = corner;
    return true;
}

// Measured from the current origin, which DetectSwipe moves on every swipe, so directly after one
// the distance is 0.
float SwipeHelper::GetVerticalSwipeDistance() const { return std::fabs(_fingerDownPosition.y - _fingerUpPosition.y); }

float SwipeHelper::GetHorizontalSwipeDistance() const { return std::fabs(_fingerDownPosition.x - _fingerUpPosition.x); }

} // namespace Vexmire
