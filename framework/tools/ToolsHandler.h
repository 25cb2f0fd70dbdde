#pragma once
#include <array>

#include "platform/core/Vec2.h"
#include "platform/scene/SceneComponent.h"

namespace Kelmont::Tools {

class Tools;

/// Opens and closes the developer overlay without touching its widgets: the back-quote, tilde
/// or backslash key flips `Active`, and a vertical swipe of `countOfTouchesForSwipe` fingers
/// registered in one frame opens it (down) or closes it (up). It looks the `Tools` scenario up
/// once, on its first frame; without one it stays idle for good.
class ToolsHandler : public Platform::SceneComponent {
public:
    static constexpr int SlotCount = 20;

    enum class SwipeSide { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };
    enum class SwipeCorner { None = 0, LeftUp = 1, RightUp = 2, RightDown = 3, LeftDown = 4 };

    /// One touch's swipe, by its index in the frame's touch list. Positions are screen pixels
    /// and stay from frame to frame; the result is cleared each frame.
    struct SwipeData {
        Platform::Vec2 startPosition;
        Platform::Vec2 endPosition;
        SwipeSide side = SwipeSide::None;
        SwipeCorner corner = SwipeCorner::None; // where the swipe started from
        bool isSwiped = false;

        void Reset() {
            side = SwipeSide::None;
            corner = SwipeCorner::None;
            isSwiped = false;
        }
        /// Judges start to end: false at aMinDistance or less, else side and corner are set.
        bool DetectSwipe(float aMinDistance);
        [[nodiscard]] float VerticalDistance() const;
        [[nodiscard]] float HorizontalDistance() const;
    };

    /// The one-time look-up; nothing after the first call.
    void Initialize();
    /// This frame's touches into the slots, and the overlay opened or closed by their verdict.
    void UpdateTouchInput();
    [[nodiscard]] bool IsActive() const { return _isActive; }
    [[nodiscard]] int TouchCount() const { return _touchCount; }
    [[nodiscard]] const std::array<SwipeData, SlotCount>& Swipes() const { return _swipes; }
    void SetDetectSwipeOnlyAfterRelease(bool aValue) { _detectSwipeOnlyAfterRelease = aValue; }

    void OnFrame() override;
    static void Describe(Platform::TypeBuilder<ToolsHandler>& aType) { aType.Base<Platform::SceneComponent>(); }

private:
    std::array<SwipeData, SlotCount> _swipes{};
    float _minDistanceForSwipe = 10.0f;
    bool _detectSwipeOnlyAfterRelease = false;
    int _touchCount = 3;
    bool _isInit = false;
    bool _isActive = false;
    Tools* _tools = nullptr;
};

} // namespace Kelmont::Tools
