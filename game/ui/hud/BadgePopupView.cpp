/*
 * Drives a popup whose ring, value label and end dots all follow one shown value. SetValue moves
 * that value at once, while SetAnimatedValue sets only the target and lets OnFrame close the gap;
 * both redraw through Refresh. When the count arrives and the badge is marked achieved, OnFrame
 * brings in the picture, which Show can also do from the start. Show and Hide run the element's
 * animations, and Hide switches the object off only after its animation and callbacks.
 */
#include "game/ui/hud/BadgePopupView.h"

#include <algorithm>
#include <cmath>

#include "framework/tweening/KelTween.h"
#include "framework/utils/KelAngle.h"
#include "framework/utils/KelMath.h"
#include "game/ui/base/UITweenExtensions.h"
#include "platform/core/MathFunctions.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpriteWidget.h"

namespace Vexmire {

namespace {

constexpr float kSnap = 0.1f; // the ring snaps to its target this close
constexpr float kPictureFromScale = 1.25f;
constexpr int kMinimumWidth = 2; // a widget's least size

// Width of the label's laid-out text; a missing label counts as 0, so it never decides the
// container's width.
float PrintedWidth(const Platform::Ref<Platform::Label>& aLabel) {
    Platform::Label* label = aLabel.Get();
    return label != nullptr ? label->Layout().Width : 0.0f;
}

// Null stands for the linear ease. Otherwise the tweens share a copy of the curve, so they don't
// depend on the view's field while they run.
std::shared_ptr<const Platform::Curve> CurveOrLinear(const Platform::Curve& aCurve) {
    return aCurve.KeyCount() > 0 ? std::make_shared<const Platform::Curve>(aCurve) : nullptr;
}

} // namespace

BadgePopupView& BadgePopupView::Show(std::function<void()> aCallback, bool aShowPicture) {
    SetActive(true);
    // Cleared before the branch because ShowPicture returns early while the flag is set; a reused
    // popup would otherwise skip its picture.
    _isPictureShowed = false;
    if (aShowPicture) {
        ShowPicture();
    } else {
        HidePicture();
    }
    PlayAnimationThen(AnimationKind::Show, std::move(aCallback));
    return *this;
}

BadgePopupView& BadgePopupView::Hide(std::function<void()> aCallback) {
    // The order matters: the callback and the EventHide listeners run while the view is still
    // active, and switching off comes last.
    PlayAnimationThen(AnimationKind::Hide, [this, callback = std::move(aCallback)] {
        if (callback)
            callback();
        EventHide.Invoke(*this);
        SetActive(false);
    });
    return *this;
}

BadgePopupView& BadgePopupView::SetPicture(const std::string& aSpriteName, bool aIsAchieved) {
    if (Platform::SpriteWidget* picture = sprPicture.Get())
        picture->SetSpriteName(aSpriteName);
    // Only stored here; OnFrame reads it when the count arrives, so it must be set before then for
    // the picture to appear.
    _isAchieved = aIsAchieved;
    return *this;
}

BadgePopupView& BadgePopupView::SetTitle(const std::string& aValue) {
    if (Platform::Label* label = lblTitle.Get())
        label->SetText(aValue);
    // Runs after the text is set, since the width is taken from the label's layout.
    FitContainer();
    return *this;
}

BadgePopupView& BadgePopupView::SetDescription(const std::string& aValue) {
    if (Platform::Label* label = lblDescription.Get())
        label->SetText(aValue);
    FitContainer();
    return *this;
}

BadgePopupView& BadgePopupView::SetValue(float aValue) {
    _value = aValue;
    _visualValue = aValue;
    // Stops a running count; otherwise OnFrame would go on stepping the shown value and could
    // bring in the picture on arrival.
    _isAnimate = false;
    Refresh();
    return *this;
}

void BadgePopupView::SetMax(float aMax) {
    _max = aMax;
    Refresh();
}

void BadgePopupView::SetAnimatedValue(float aValue) {
    _value = aValue;
    _isAnimate = true;
    Refresh();
}

void BadgePopupView::OnFrame() {
    if (!_isAnimate)
        return;
    const float dt = Platform::Time::UnscaledDeltaTime();
    // Each frame covers a share of the remaining gap, so the count slows as it nears the target.
    // With fillSpeed 4 and a frame of 0.02 s the share is 0.08: from 0 towards 100 the first frame
    // shows 8, the second 15.36.
    _visualValue = Kelmont::KelMath::Lerp(_visualValue, _value, fillSpeed * dt);
    // Steps that shrink with the gap would take very long to land exactly, so the last 0.1 is
    // jumped. A target equal to the shown value also arrives here, on the next frame.
    if (std::fabs(_visualValue - _value) <= kSnap) {
        _visualValue = _value;
        _isAnimate = false;
        if (_isAchieved)
            ShowPicture();
    }
    Refresh();
}

void BadgePopupView::FitContainer() {
    Platform::Widget* container = arrangeContainer.Get();
    if (container == nullptr)
        return;
    // The wider text wins: widths of 180.4 and 95 give 180. Two empty or missing labels give the
    // minimum of 2, and the height is left alone.
    const int width = Platform::Math::RoundToInt(std::max(PrintedWidth(lblTitle), PrintedWidth(lblDescription)));
    container->SetSize(std::max(width, kMinimumWidth), container->height);
}

void BadgePopupView::Refresh() {
    // A maximum of 0 (or below) shows an empty ring rather than dividing by it.
    const float fill = _max > 0.0f ? Kelmont::KelMath::TrimToRange(_visualValue / _max, 0.0f, 1.0f) : 0.0f;
    if (Platform::SpriteWidget* ring = sprFill.Get())
        ring->SetFillAmount(fill);
    const Platform::Vec2 top{0.0f, radius};
    if (Platform::Widget* dot = sprDotA.Get())
        dot->GetTransform().SetLocalPosition({top.x, top.y, 0.0f});
    if (Platform::Widget* dot = sprDotB.Get()) {
        Platform::Vec2 pivot;
        if (const Platform::Widget* background = sprBackground.Get())
            pivot = {background->GetTransform().LocalPosition().x, background->GetTransform().LocalPosition().y};
        // Dot A stays at the top and dot B is turned about the background's position by the
        // unfilled part. A shown value of 25 with a maximum of 100 gives a fill of 0.25 and a turn
        // of 270 degrees. Full gives 0 and empty 360, so both bring dot B back to the top.
        const Platform::Vec2 end = Kelmont::KelAngle::RotateAroundDeg(top, pivot, (1.0f - fill) * 360.0f);
        dot->GetTransform().SetLocalPosition({end.x, end.y, 0.0f});
    }
    if (Platform::Label* label = lblValue.Get())
        label->SetText(std::to_string(Platform::Math::RoundToInt(_visualValue)));
}

void BadgePopupView::ShowPicture() {
    if (_isPictureShowed)
        return;
    _isPictureShowed = true;
    Platform::SpriteWidget* picture = sprPicture.Get();
    if (picture == nullptr)
        return;
    picture->GetSceneObject().SetActive(true);
    // Old tweens are ended first, or they would write the same scale and alpha as the new ones.
    if (_tweenPictureScale)
        _tweenPictureScale->Kill(false);
    if (_tweenPictureAlpha)
        _tweenPictureAlpha->Kill(false);
    const auto curve = CurveOrLinear(showPictureCurve);
    const Platform::Vec3 from{kPictureFromScale, kPictureFromScale, 1.0f};
    // The form with a start value sets the scale to 1.25 at once, and the alpha form below sets 0,
    // so the freshly activated sprite doesn't flash at its old look.
    _tweenPictureScale = UIWidgetExtension::ToScale(*picture, from, {1.0f, 1.0f, 1.0f}, showPictureDuration);
    _tweenPictureScale->SetEase(curve).SetUpdate(true);
    _tweenPictureAlpha = UIWidgetExtension::ToAlpha(*picture, 0.0f, 1.0f, showPictureDuration);
    _tweenPictureAlpha->SetEase(curve).SetUpdate(true);
}

void BadgePopupView::HidePicture() {
    // Ends the tweens before the sprite is switched off. The shown flag is not touched here; Show
    // has already cleared it.
    if (_tweenPictureScale)
        _tweenPictureScale->Kill(false);
    if (_tweenPictureAlpha)
        _tweenPictureAlpha->Kill(false);
    if (Platform::SpriteWidget* picture = sprPicture.Get())
        picture->GetSceneObject().SetActive(false);
}

// Lists the designer fields only; run-time state such as the values, the kind and the used flag is
// left out.
void BadgePopupView::Describe(Platform::TypeBuilder<BadgePopupView>& aType) {
    aType.Base<UIElement>();
    aType.Field("sprPicture", &BadgePopupView::sprPicture).Serialized();
    aType.Field("lblTitle", &BadgePopupView::lblTitle).Serialized();
    aType.Field("lblDescription", &BadgePopupView::lblDescription).Serialized();
    aType.Field("lblValue", &BadgePopupView::lblValue).Serialized();
    aType.Field("arrangeContainer", &BadgePopupView::arrangeContainer).Serialized();
    aType.Field("sprFill", &BadgePopupView::sprFill).Serialized();
    aType.Field("sprBackground", &BadgePopupView::sprBackground).Serialized();
    aType.Field("radius", &BadgePopupView::radius).Serialized();
    aType.Field("sprDotA", &BadgePopupView::sprDotA).Serialized();
    aType.Field("sprDotB", &BadgePopupView::sprDotB).Serialized();
    aType.Field("fillSpeed", &BadgePopupView::fillSpeed).Serialized();
    aType.Field("showPictureDuration", &BadgePopupView::showPictureDuration).Serialized();
    aType.Field("showPictureCurve", &BadgePopupView::showPictureCurve).Serialized();
}

PLATFORM_REGISTER_TYPE(BadgePopupView)

} // namespace Vexmire
