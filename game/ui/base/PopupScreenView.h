#pragma once
#include <memory>

#include "game/ui/base/FullScreenView.h"
#include "platform/core/Ref.h"

namespace Platform {
class Panel;
}

namespace Vexmire {

/// The standard popup: a full-screen view whose alpha is that of its `panel`, with its `center`
/// growing in from 1.2 to 1 (0.25 s OutSine) on show and shrinking to 0.5 (0.25 s InSine) on
/// hide while the panel fades out in 0.25 s (OutCubic). The bars move as in a full-screen view;
/// every step runs on unscaled time.
class PopupScreenView : public FullScreenView {
public:
    static constexpr float kCenterDuration = 0.25f; // seconds

    Platform::Ref<Platform::Panel> panel; // the popup's alpha; the panel on the view's own object when empty

    ~PopupScreenView() override;

    void ShowInternal() override;
    void HideInternal() override;

    void OnWake() override;
    static void Describe(Platform::TypeBuilder<PopupScreenView>& aType);

protected:
    [[nodiscard]] float HideFadeDuration() const override { return kCenterDuration; }

private:
    void ScaleCenter(const Platform::Vec3* aFrom, const Platform::Vec3& aTo, bool aGrow);

    std::shared_ptr<Kelmont::Tweening::KelTween> _tweenCenter;
};

} // namespace Vexmire
