#pragma once
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Kelmont {
class KelActor;
}

namespace Vexmire {

/// An animated sign over a creature's head: the "alarm" sign when it notices an enemy, the "lost"
/// sign when it gives up. `Show` plays the show animation; `showTime` seconds of game time later
/// the sign plays its hide animation and its object switches itself off when that ends.
class CreatureIndicator : public Platform::SceneComponent {
public:
    Platform::Ref<Kelmont::KelActor> alarmActor; // the sprite-frame player that draws the sign
    std::string showAnimation = "show";
    std::string hideAnimation = "hide";
    float showTime = 0.5f; // seconds the sign stays, game time

    [[nodiscard]] bool IsVisible() const { return _isVisible; }
    /// Game time of the last show, seconds.
    [[nodiscard]] float ShowTime() const { return _showTime; }

    /// When hidden: marks it visible, notes the game time, activates its object and plays the show
    /// animation from frame 1. When already visible nothing happens (the stay is not restarted).
    void Show();
    /// When visible: marks it hidden, plays the hide animation from frame 1 and leaves a one-shot
    /// completion on the actor that switches the object off. When hidden nothing happens.
    void Hide();

    void OnFrame() override;

    static void Describe(Platform::TypeBuilder<CreatureIndicator>& aType);

private:
    [[nodiscard]] Kelmont::KelActor* Actor() const;

    bool _isVisible = false;
    float _showTime = 0.0f;
};

} // namespace Vexmire
