#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "framework/core/KelEvent.h"
#include "game/core/sound/SoundId.h"
#include "game/ui/base/UIElement.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"

namespace Platform {
class Label;
class Panel;
} // namespace Platform
namespace Kelmont::Tweening {
class KelTweenVector3;
}

namespace Vexmire {

class PictureView;
class PreloaderView;
class SoundPreset;
class TextLoader;
class UIButtonTrigger;

/// The opaque cover shown while a scene loads, made from "UI/TransitionView/TransitionView": a
/// loading indicator, a picture with a tip and the tap-to-start prompt. The prompt rises into
/// place as it shows; a click on its trigger raises `EventTap` while it is up.
class TransitionView : public UIElement {
public:
    using TransitionDelegate = std::function<void()>;

    static constexpr float FadeSeconds = 0.25f;
    static constexpr const char* TapToStartKey = "EAH-2DV";
    static inline const Platform::Vec3 PromptHiddenPosition{0.0f, -126.0f, 0.0f};
    static inline const Platform::Vec3 PromptShownPosition{0.0f, -96.0f, 0.0f};

    Kelmont::KelEvent<> EventShowComplete;
    Kelmont::KelEvent<> EventHideComplete;
    Kelmont::KelEvent<> EventTap;

    Platform::Ref<PreloaderView> preloader;      // loading indicator; may be absent
    Platform::Ref<PictureView> picture;          // picture with the tip
    Platform::Ref<UIButtonTrigger> tapTrigger;   // the prompt's trigger
    Platform::Ref<Platform::Panel> tapContainer; // holds the prompt; fades as a whole
    Platform::Ref<Platform::Label> lblTapToStart;
    Platform::Ref<Platform::Label> lblTip;
    TextLoader* textLoader = nullptr; // injected; without one the prompt shows its key

    /// Plays a sound of the sound table on the view's object, when it has one.
    void MakeSound(SoundId aSoundId);
    /// Active, fading in over 0.25 s on game time after aDelay; `EventShowComplete`, then the
    /// one-shot show callback.
    TransitionView& Show(float aDelay = 0.0f);
    /// Fades out over 0.25 s on game time, then inactive; `EventHideComplete`, then the one-shot
    /// hide callback.
    TransitionView& Hide();
    /// Switches the tip label when its state differs.
    TransitionView& ShowTip(bool aVisible);
    /// The prompt rises in (from (0, -126, 0) to (0, -96, 0), fading in over 0.25 s unscaled) and
    /// listens to its trigger, or falls back and fades out; nothing when already so.
    TransitionView& ShowTapToStart(bool aVisible);
    TransitionView& OnShowComplete(TransitionDelegate aCallback);
    TransitionView& OnHideComplete(TransitionDelegate aCallback);

    /// True while the prompt is up (its container active).
    [[nodiscard]] bool IsTapToStartShown() const;

    void OnWake() override;
    void OnDestroyed() override;

    static void Describe(Platform::TypeBuilder<TransitionView>& aType);

private:
    void StopTapTweens();
    void RemoveTapHandler();

    TransitionDelegate _showFinishCallback;
    TransitionDelegate _hideFinishCallback;
    SoundPreset* _soundPreset = nullptr; // on the same object; owned by it
    std::shared_ptr<Kelmont::Tweening::KelTween> _tweenAlpha;
    std::shared_ptr<Kelmont::Tweening::KelTween> _tweenTapAlpha;
    std::shared_ptr<Kelmont::Tweening::KelTweenVector3> _tweenTapPosition;
    uint64_t _tapHandler = 0; // subscribed to the trigger's click while the prompt is up
};

} // namespace Vexmire
