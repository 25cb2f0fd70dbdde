#pragma once
#include <memory>

#include "game/ui/base/UIElement.h"
#include "platform/core/Ref.h"

namespace Platform {
class Transform;
}

namespace Vexmire {

/// A HUD layer over the world (labels, flying things, speech bubbles): it fades in and out as a
/// whole on unscaled time, so it fades while the game is paused, and its pieces live in a
/// container (the layer itself when none is set).
class HudLayer : public UIElement {
public:
    static constexpr float kHideDuration = 0.25f; // seconds, InSine

    explicit HudLayer(float aShowDuration = 0.25f) : _showDuration(aShowDuration) {}

    /// Active, then the alpha from 0 to 1 (OutSine), replacing a running fade.
    void Show();
    /// The alpha to 0 (InSine), replacing a running fade, then inactive.
    void Hide();

    ~HudLayer() override;
    static void Describe(Platform::TypeBuilder<HudLayer>& aType);

protected:
    /// aContainer, or the layer itself when it is none.
    [[nodiscard]] Platform::Transform& ContainerOr(const Platform::Ref<Platform::Transform>& aContainer);

private:
    float _showDuration; // seconds
    std::shared_ptr<Kelmont::Tweening::KelTween> _tweenAlpha;
};

} // namespace Vexmire
