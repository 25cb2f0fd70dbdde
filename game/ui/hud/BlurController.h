#pragma once
#include <memory>

#include "framework/core/ISystem.h"
#include "framework/tweening/KelEase.h"
#include "game/ui/base/IController.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"

namespace Platform {
class PostProcessing;
}
namespace Kelmont::Tweening {
class KelTween;
}

namespace Vexmire {

class CameraManager;

/// Blurs the game picture behind modal screens through the post-processing of the camera manager's
/// camera. No view. Amounts are 0..1; one unit of amount is `PixelsPerAmount` pixels of blur
/// radius. Only the amount is driven: whether the post-processing is switched on stays as it was.
/// Without a camera or post-processing the controller still counts its amount and touches nothing.
class BlurController : public IController, public Kelmont::ISystem {
public:
    static constexpr float DefaultAmount = 0.25f;
    static constexpr float PixelsPerAmount = 8.0f;

    /// Amount 0, then to the pending amount in 0.25 s InSine; the next show blurs to 0.25 again.
    void Show() override;
    /// This show only to aBlurAmount.
    void Show(float aBlurAmount);
    /// To 0 in 0.25 s OutSine.
    void Hide() override;
    /// From aFrom to aTo over aDuration seconds.
    BlurController& Animate(float aFrom, float aTo, float aDuration, Kelmont::Tweening::KelEase aEase);

    void AddedToEngine() override;
    void RemovedFromEngine() override;

    /// The amount now applied, 0..1.
    [[nodiscard]] float Amount() const { return _amount; }
    /// The post-processing driven; none when the camera or its component was not found.
    [[nodiscard]] Platform::PostProcessing* Target() const { return _postProcessing.Get(); }

    std::shared_ptr<CameraManager> cameraManager; // injected

    static void Describe(Platform::TypeBuilder<BlurController>& aType);

private:
    void Apply(float aAmount);
    void KillTween();

    Platform::Ref<Platform::PostProcessing> _postProcessing;
    std::shared_ptr<Kelmont::Tweening::KelTween> _tweenBlur;
    float _blurAmount = DefaultAmount; // what the next Show blurs to
    float _amount = 0.0f;
};

} // namespace Vexmire
