#pragma once
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// The mark over a creature's head (the alarm sign). `Show` makes it appear once; hiding and
/// its timing are still to come.
class CreatureIndicator : public Platform::SceneComponent {
public:
    [[nodiscard]] bool IsVisible() const { return _isVisible; }
    /// Game time of the last show, seconds.
    [[nodiscard]] float ShowTime() const { return _showTime; }

    /// When not visible yet: marks it visible, stores the time, activates its object and plays
    /// its show animation (the object's sprite-frame actor) from frame 1. Nothing when visible.
    void Show();

    static void Describe(Platform::TypeBuilder<CreatureIndicator>& aType) { aType.Base<Platform::SceneComponent>(); }

private:
    bool _isVisible = false;
    float _showTime = 0.0f;
};

} // namespace Vexmire
