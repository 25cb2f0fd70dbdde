/*
 * Plays timed banners: a derived Show hides the old picture and calls Start, then OnFrame adds up
 * game time and passes the elapsed share to Apply until the duration is over. Apply turns that
 * share into alpha, position, colour or scale through the designer curves, and keeps no state of
 * its own between frames. Calling Show during a run starts it again from zero.
 */
#include "game/ui/hud/Banners.h"

#include <algorithm>

#include "framework/utils/KelMath.h"
#include "game/ui/base/TextFormat.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpriteWidget.h"

namespace Vexmire {

namespace {

// A curve without keys is the straight line.
float Eval(const Platform::Curve& aCurve, float aT) { return aCurve.KeyCount() > 0 ? aCurve.Evaluate(aT) : aT; }

// Blends each axis by the same aT, so the path is a straight line between the two points.
Platform::Vec3 LerpPosition(const Platform::Vec3& aFrom, const Platform::Vec3& aTo, float aT) {
    return {Kelmont::KelMath::Lerp(aFrom.x, aTo.x, aT), Kelmont::KelMath::Lerp(aFrom.y, aTo.y, aT),
            Kelmont::KelMath::Lerp(aFrom.z, aTo.z, aT)};
}

// Skips a reference that is unset or gone, so a banner can lack any of its widgets.
template <class TWidget>
void SetWidgetAlpha(const Platform::Ref<TWidget>& aWidget, float aAlpha) {
    if (TWidget* widget = aWidget.Get())
        widget->SetAlpha(aAlpha);
}

} // namespace

// --- BannerView --------------------------------------------------------------------------------

void BannerView::Start() {
    _isStarted = true;
    _duration = 0.0f;
    SetActive(true);
}

void BannerView::OnFrame() {
    if (!_isStarted)
        return;
    _duration += Platform::Time::DeltaTime();
    // Time is added before drawing, so the first draw is already a little past 0, and the last can
    // pass 1: 2.99 s plus a frame of 0.02 s over a duration of 3 gives about 1.003. A duration of
    // 0 or less draws once at 1 and ends in the same frame.
    Apply(duration > 0.0f ? _duration / duration : 1.0f);
    if (_duration >= duration) {
        // Comes after Apply, so the closing state is drawn before the banner goes off; clearing
        // the flag keeps later frames from applying it again.
        _isStarted = false;
        SetActive(false);
    }
}

void BannerView::Describe(Platform::TypeBuilder<BannerView>& aType) {
    aType.Base<UIElement>();
    aType.Field("duration", &BannerView::duration).Serialized();
}

PLATFORM_REGISTER_TYPE(BannerView)

// --- StageView ---------------------------------------------------------------------------------

StageView& StageView::SetStage(int aIndex) {
    if (Platform::Label* label = lblNumber.Get())
        label->SetText(TextFormat::Format("{0}", {aIndex}));
    return *this;
}

StageView& StageView::SetCaption(const std::string& aCaption) {
    if (Platform::Label* label = lblCaption.Get())
        label->SetText(aCaption);
    return *this;
}

void StageView::Show() {
    // Start activates the view but draws nothing, so alphas left from an earlier run would show
    // until the first Apply. They are cleared before it for that reason.
    SetWidgetAlpha(lblNumber, 0.0f);
    SetWidgetAlpha(lblCaption, 0.0f);
    SetWidgetAlpha(sprBackground, 0.0f);
    Start();
}

void StageView::Apply(float aT) {
    SetWidgetAlpha(sprBackground, Eval(backgroundCurve, aT));
    // One curve value serves both labels, so number and caption fade together; the background has
    // its own curve.
    const float alpha = Eval(alphaCurve, aT);
    SetWidgetAlpha(lblNumber, alpha);
    SetWidgetAlpha(lblCaption, alpha);
    // The curve's result is clamped, not its input, so a curve that overshoots to 1.2 still stops
    // at the end position. At 0.25, an x going from -200 to 0 stands at -150.
    if (Platform::Label* caption = lblCaption.Get())
        caption->GetTransform().SetLocalPosition(
            LerpPosition(fromCaptionPosition, toCaptionPosition, std::clamp(Eval(captionCurve, aT), 0.0f, 1.0f)));
    if (Platform::Label* number = lblNumber.Get())
        number->GetTransform().SetLocalPosition(
            LerpPosition(fromNumberPosition, toNumberPosition, std::clamp(Eval(numberCurve, aT), 0.0f, 1.0f)));
}

// The base description brings in the duration, so only the fields added by this banner are listed.
void StageView::Describe(Platform::TypeBuilder<StageView>& aType) {
    aType.Base<BannerView>();
    aType.Field("sprBackground", &StageView::sprBackground).Serialized();
    aType.Field("backgroundCurve", &StageView::backgroundCurve).Serialized();
    aType.Field("alphaCurve", &StageView::alphaCurve).Serialized();
    aType.Field("lblNumber", &StageView::lblNumber).Serialized();
    aType.Field("fromNumberPosition", &StageView::fromNumberPosition).Serialized();
    aType.Field("toNumberPosition", &StageView::toNumberPosition).Serialized();
    aType.Field("numberCurve", &StageView::numberCurve).Serialized();
    aType.Field("lblCaption", &StageView::lblCaption).Serialized();
    aType.Field("fromCaptionPosition", &StageView::fromCaptionPosition).Serialized();
    aType.Field("toCaptionPosition", &StageView::toCaptionPosition).Serialized();
    aType.Field("captionCurve", &StageView::captionCurve).Serialized();
}

PLATFORM_REGISTER_TYPE(StageView)

// --- SecretView --------------------------------------------------------------------------------

SecretView& SecretView::SetCaption(const std::string& aCaption) {
    if (Platform::Label* label = lblCaption.Get())
        label->SetText(aCaption);
    return *this;
}

void SecretView::Show() {
    // Colour and scale need no reset here: at alpha 0 neither widget shows them, and the first
    // Apply sets both.
    SetWidgetAlpha(lblCaption, 0.0f);
    SetWidgetAlpha(sprBackground, 0.0f);
    Start();
}

void SecretView::Apply(float aT) {
    const float alpha = Eval(alphaCurve, aT);
    if (Platform::SpriteWidget* background = sprBackground.Get()) {
        Platform::Color colour = Kelmont::KelMath::Lerp(startColor, endColor, Eval(colorCurve, aT));
        // Replaces the blended alpha, so the alpha components of startColor and endColor have no
        // effect; background and caption fade together by alphaCurve.
        colour.a = alpha;
        background->SetColor(colour);
    }
    SetWidgetAlpha(lblCaption, alpha);
    // The scale goes on the view's own transform, not on one widget. Without keys in scaleCurve it
    // grows evenly, reaching 0.5 halfway through the duration.
    const float scale = Kelmont::KelMath::Lerp(0.0f, 1.0f, Eval(scaleCurve, aT));
    GetTransform().SetLocalScale({scale, scale, 0.0f});
}

void SecretView::Describe(Platform::TypeBuilder<SecretView>& aType) {
    aType.Base<BannerView>();
    aType.Field("sprBackground", &SecretView::sprBackground).Serialized();
    aType.Field("colorCurve", &SecretView::colorCurve).Serialized();
    aType.Field("startColor", &SecretView::startColor).Serialized();
    aType.Field("endColor", &SecretView::endColor).Serialized();
    aType.Field("alphaCurve", &SecretView::alphaCurve).Serialized();
    aType.Field("scaleCurve", &SecretView::scaleCurve).Serialized();
    aType.Field("lblCaption", &SecretView::lblCaption).Serialized();
}

PLATFORM_REGISTER_TYPE(SecretView)

} // namespace Vexmire
