#pragma once
#include <string>

#include "platform/core/EnumInfo.h"
#include "platform/core/Vec2.h"

namespace Platform {
class InputSystem;
}

namespace Vexmire {

enum class SwipeDirection { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };
enum class SwipeCorner { None = 0, LeftTop = 1, RightTop = 2, RightBottom = 3, LeftBottom = 4 };

/// The result of one detection step: the drag's two ends (screen pixels) and what it meant.
struct SwipeData {
    Platform::Vec2 startPosition;
    Platform::Vec2 endPosition;
    SwipeDirection direction = SwipeDirection::None;
    SwipeCorner corner = SwipeCorner::None;
};

/// Turns a touch or mouse drag into a swipe direction and corner. Its owner makes it when it wakes
/// and calls `UpdateInput` once per frame: touches are read first, then the mouse's primary button
/// (the input manager's "Fire1"). A drag longer than `minDistanceForSwipe` pixels is a swipe;
/// by default only when the finger lifts or the button is released.
class SwipeHelper {
public:
    /// Reads the given input system (the process-wide one by default); not owned, must outlive the helper.
    explicit SwipeHelper(Platform::InputSystem* aInput = nullptr);

    bool detectSwipeOnlyAfterRelease = true;
    float minDistanceForSwipe = 10.0f; // pixels; a swipe must be longer
    std::string mouseButton = "Fire1"; // "Fire1", "Fire2" or "Fire3": the mouse's primary, secondary or middle button

    /// One detection step.
    void UpdateInput();
    /// A copy of the last step's result.
    [[nodiscard]] SwipeData Swipe() const { return _swipe; }

    bool UpdateTouchInput();
    bool UpdateMouseInput();
    /// Judges the drag from the origin to the latest point; on a swipe the origin moves to the
    /// latest point (a continuing drag measures the next swipe from there).
    bool DetectSwipe();

    [[nodiscard]] float GetVerticalSwipeDistance() const;
    [[nodiscard]] float GetHorizontalSwipeDistance() const;

private:
    [[nodiscard]] Platform::InputSystem& Input() const;
    [[nodiscard]] int MouseButtonIndex();

    Platform::InputSystem* _input = nullptr;
    Platform::Vec2 _fingerUpPosition;   // origin of the drag
    Platform::Vec2 _fingerDownPosition; // latest point of the drag
    bool _isMouseDown = false;
    SwipeData _swipe;
    std::string _warnedButton; // an unknown button name is warned about once
};

inline const Platform::EnumInfo& DescribeEnum(SwipeDirection) {
    static const auto info = Platform::EnumInfo::Make<SwipeDirection>("SwipeDirection", {{"None", SwipeDirection::None},
                                                                                         {"Up", SwipeDirection::Up},
                                                                                         {"Down", SwipeDirection::Down},
                                                                                         {"Left", SwipeDirection::Left},
                                                                                         {"Right", SwipeDirection::Right}});
    return info;
}
inline const Platform::EnumInfo& DescribeEnum(SwipeCorner) {
    static const auto info = Platform::EnumInfo::Make<SwipeCorner>("SwipeCorner", {{"None", SwipeCorner::None},
                                                                                   {"LeftTop", SwipeCorner::LeftTop},
                                                                                   {"RightTop", SwipeCorner::RightTop},
                                                                                   {"RightBottom", SwipeCorner::RightBottom},
                                                                                   {"LeftBottom", SwipeCorner::LeftBottom}});
    return info;
}

} // namespace Vexmire
