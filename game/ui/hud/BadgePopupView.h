#pragma once
#include <functional>
#include <memory>
#include <string>

#include "framework/core/KelEvent.h"
#include "game/ui/base/UIElement.h"
#include "game/ui/hud/ScheduledPopup.h"
#include "platform/core/Curve.h"
#include "platform/core/Ref.h"

namespace Platform {
class Label;
class SpriteWidget;
class Widget;
} // namespace Platform

namespace Vexmire {

/// The notification popup of achievements, challenges and gamepads: a title, a description, a
/// progress ring with its value and end dots, and a picture that can appear once the ring is
/// full. The notifications overlay pools it by `Kind`, fills it, shows it and hides it.
///
/// The ring counts up to the target on unscaled time, so it moves while the game is paused.
class BadgePopupView : public UIElement {
public:
    using Kind = PopupKind;
    using HideDelegate = Kelmont::KelEvent<BadgePopupView&>;

    // --- designer fields ---
    Platform::Ref<Platform::SpriteWidget> sprPicture;
    Platform::Ref<Platform::Label> lblTitle;
    Platform::Ref<Platform::Label> lblDescription;
    Platform::Ref<Platform::Label> lblValue;
    Platform::Ref<Platform::Widget> arrangeContainer; // its width follows the texts
    Platform::Ref<Platform::SpriteWidget> sprFill;    // the ring, filled by its fill amount
    Platform::Ref<Platform::Widget> sprBackground;
    float radius = 44.0f;
    Platform::Ref<Platform::Widget> sprDotA; // the ring's end markers
    Platform::Ref<Platform::Widget> sprDotB;
    float fillSpeed = 4.0f;
    float showPictureDuration = 0.5f; // seconds
    Platform::Curve showPictureCurve; // linear when it has no keys

    /// Raised when a hide has finished, after its callback.
    HideDelegate EventHide;

    BadgePopupView& Show(std::function<void()> aCallback, bool aShowPicture);
    BadgePopupView& Hide(std::function<void()> aCallback = nullptr);
    BadgePopupView& SetPicture(const std::string& aSpriteName, bool aIsAchieved);
    BadgePopupView& SetTitle(const std::string& aValue);
    BadgePopupView& SetDescription(const std::string& aValue);
    /// Value and shown value at once.
    BadgePopupView& SetValue(float aValue);

    [[nodiscard]] float Max() const { return _max; }
    void SetMax(float aMax);
    /// The target the ring counts towards.
    [[nodiscard]] float Value() const { return _value; }
    /// Sets the target and starts counting towards it.
    void SetAnimatedValue(float aValue);
    /// The value the ring and its label show now.
    [[nodiscard]] float VisualValue() const { return _visualValue; }
    [[nodiscard]] bool IsPictureShowed() const { return _isPictureShowed; }

    [[nodiscard]] PopupKind GetKind() const { return _kind; }
    void SetKind(PopupKind aKind) { _kind = aKind; }
    /// Handed out by the overlay's pool and not yet hidden.
    [[nodiscard]] bool IsUsed() const { return _isUsed; }
    void SetUsed(bool aUsed) { _isUsed = aUsed; }

    void OnFrame() override;
    static void Describe(Platform::TypeBuilder<BadgePopupView>& aType);

private:
    void Refresh();
    void FitContainer();
    void ShowPicture();
    void HidePicture();

    float _max = 0.0f;
    float _value = 0.0f;
    float _visualValue = 0.0f;
    bool _isAnimate = false;
    std::shared_ptr<Kelmont::Tweening::KelTween> _tweenPictureScale;
    std::shared_ptr<Kelmont::Tweening::KelTween> _tweenPictureAlpha;
    bool _isAchieved = false;
    bool _isPictureShowed = false;
    PopupKind _kind = PopupKind::Badge;
    bool _isUsed = false;
};

} // namespace Vexmire
