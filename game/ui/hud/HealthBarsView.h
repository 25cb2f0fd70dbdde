#pragma once
#include <memory>
#include <vector>

#include "game/ui/base/UIElement.h"
#include "game/ui/hud/HealthBar.h"
#include "platform/core/Ref.h"

namespace Platform {
class Transform;
}

namespace Vexmire {

/// The HUD layer of health bars over things in the world, made from
/// "UI/HealthBarsView/HealthBarsView". Bars are made from the templates in `prefabs` on demand,
/// kept for the layer's life and handed out again once released. The layer fades on unscaled
/// time, so it fades while the game is paused.
class HealthBarsView : public UIElement {
public:
    static constexpr float kFadeDuration = 0.25f; // seconds

    std::vector<Platform::Ref<HealthBar>> prefabs; // the bar templates, one per kind
    Platform::Ref<Platform::Transform> container;  // where bars are made

    /// Active, then the alpha from 0 to 1.
    void Show();
    /// The alpha to 0, then inactive.
    void Hide();
    /// The first free bar (of any kind), taken and reset to full; a new one of that kind when
    /// none is free; none when no template has the kind.
    HealthBar* RequestBar(HealthBarKind aKind);
    /// A new bar from the first template of that kind that carries a `HealthBar`.
    HealthBar* MakeBar(HealthBarKind aKind);
    [[nodiscard]] const std::vector<Platform::Ref<HealthBar>>& Bars() const { return _bars; }

    ~HealthBarsView() override;
    static void Describe(Platform::TypeBuilder<HealthBarsView>& aType);

private:
    void StopFade();

    std::vector<Platform::Ref<HealthBar>> _bars;
    std::shared_ptr<Kelmont::Tweening::KelTween> _tweenAlpha;
};

} // namespace Vexmire
