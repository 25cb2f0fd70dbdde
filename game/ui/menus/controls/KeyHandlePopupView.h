#pragma once
#include <memory>

#include "game/ui/base/FullScreenView.h"
#include "platform/core/Ref.h"

namespace Platform {
class Label;
class SpriteWidget;
} // namespace Platform

namespace Vexmire {

/// The popup shown while the remapper listens for a new key, made from
/// "UI/KeyHandlePopupView/KeyHandlePopupView": the action being rebound, an instruction, a note
/// that it closes by itself, and the seconds left as a number and a shrinking fill. It comes in
/// like the full-screen views (bars and fade, unscaled) while its middle shrinks from 1.2 to 1 in
/// 0.25 s (OutSine), and goes with the middle shrinking to 0.5 (0.25 s, InSine) and a 0.25 s fade.
class KeyHandlePopupView : public FullScreenView {
public:
    static constexpr float kScaleDuration = 0.25f; // seconds of the middle's scale, in and out

    Platform::Ref<Platform::Label> lblDescription; // the instruction
    Platform::Ref<Platform::Label> lblAction;      // the action's caption
    Platform::Ref<Platform::Label> lblAutoClose;   // the self-closing note
    Platform::Ref<Platform::Label> lblTimer;       // whole seconds left
    Platform::Ref<Platform::SpriteWidget> sprFill; // the remaining-time fill

    ~KeyHandlePopupView() override;

    void ShowInternal() override;
    void HideInternal() override;

    static void Describe(Platform::TypeBuilder<KeyHandlePopupView>& aType);

protected:
    [[nodiscard]] float HideFadeDuration() const override { return kScaleDuration; }

private:
    std::shared_ptr<Kelmont::Tweening::KelTween> _tweenScale;
};

} // namespace Vexmire
