#pragma once
#include <memory>
#include <string>

#include "game/ui/base/UIElement.h"

namespace Platform {
class Label;
}

namespace Vexmire {

/// The notice under a carousel card ("locked" and the like), on game time: `Show` fades it in
/// while it rises from (0, -130) to (0, -154) in 0.25 s OutBack, holds it 2 s, then `Hide` fades it
/// out while it sinks to (0, -164) in 0.25 s OutSine. A `Show` while it is visible keeps the first text.
class LevelScrollListNotify : public UIElement {
public:
    static constexpr float WaitTime = 2.0f; // game seconds the notice stays

    Platform::Ref<Platform::Label> lblCaption;

    void Show(const std::string& aText);
    void Hide();
    [[nodiscard]] bool IsVisible() const { return _isVisible; }
    [[nodiscard]] bool IsWaiting() const { return _isWait; }

    ~LevelScrollListNotify() override;
    void OnFrame() override;
    static void Describe(Platform::TypeBuilder<LevelScrollListNotify>& aType);

private:
    void KillTweens();

    bool _isVisible = false;
    bool _isWait = false;
    float _waitTime = 0.0f;
    std::shared_ptr<Kelmont::Tweening::KelTween> _tweenAlpha;
    std::shared_ptr<Kelmont::Tweening::KelTween> _tweenPosition;
};

} // namespace Vexmire
