/*
 * Shows one challenge's icon and progress text and counts the shown value towards its target.
 * SetAnimatedValue only sets the target and raises _isAnimate; OnFrame then moves _visualValue
 * each frame, rewrites the label through Refresh and, once the count settles, decides whether the
 * challenge is complete. SetValue bypasses that path by setting both values at once. The setters
 * return the badge so that an owner can chain them, and the two tweens, for position and icon
 * scale, run independently of the count.
 */
#include "game/ui/hud/ChallengeBadgeView.h"

#include <algorithm>
#include <cmath>

#include "framework/log/K.h"
#include "framework/tweening/KelEase.h"
#include "framework/tweening/KelTween.h"
#include "framework/utils/KelMath.h"
#include "game/ui/base/TextFormat.h"
#include "game/ui/base/UITweenExtensions.h"
#include "platform/core/MathFunctions.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpriteWidget.h"

namespace Vexmire {

// Both tweens drive widgets that belong to this badge, so neither may run on after it.
ChallengeBadgeView::~ChallengeBadgeView() {
    if (_tweenPosition)
        _tweenPosition->Kill(false);
    if (_tweenScale)
        _tweenScale->Kill(false);
}

ChallengeBadgeView& ChallengeBadgeView::Show() {
    // The badge is made active first, as it may have been switched off before this call.
    SetActive(true);
    PlayAnimation(AnimationKind::Show);
    return *this;
}

ChallengeBadgeView& ChallengeBadgeView::Hide() {
    PlayAnimation(AnimationKind::Hide);
    return *this;
}

ChallengeBadgeView& ChallengeBadgeView::MoveTo(const Platform::Vec3& aPosition) {
    if (_tweenPosition)
        _tweenPosition->Kill(false);
    Platform::Widget* widget = GetWidget();
    // Without a widget there is nothing to tween, so the badge jumps to its place through the
    // transform.
    if (widget == nullptr) {
        GetTransform().SetLocalPosition(aPosition);
        return *this;
    }
    _tweenPosition = UIWidgetExtension::ToPosition(*widget, aPosition, kMoveDuration);
    _tweenPosition->SetEase(Kelmont::Tweening::KelEase::OutSine);
    return *this;
}

ChallengeBadgeView& ChallengeBadgeView::SetIcon(const std::string& aIconName) {
    if (Platform::SpriteWidget* icon = sprIcon.Get())
        icon->SetSpriteName(aIconName);
    return *this;
}

ChallengeBadgeView& ChallengeBadgeView::SetDescription(const std::string& aValue, bool aIsInsertValues) {
    _description = aValue;
    _isInsertValues = aIsInsertValues;
    Refresh();
    return *this;
}

ChallengeBadgeView& ChallengeBadgeView::SetValue(float aValue) {
    _value = aValue;
    _visualValue = aValue;
    // With the flag down OnFrame returns early, so a value set here never raises EventComplete,
    // even when it is at or above the total.
    _isAnimate = false;
    // This burst does not depend on SetEffect; that switch governs only SetAnimatedValue.
    PlayEffect();
    Refresh();
    return *this;
}

ChallengeBadgeView& ChallengeBadgeView::SetEffect(bool aPlayEffect) {
    _isPlayEffect = aPlayEffect;
    return *this;
}

void ChallengeBadgeView::SetTotal(float aTotal) {
    _total = aTotal;
    Refresh();
}

void ChallengeBadgeView::SetAnimatedValue(float aValue) {
    _value = aValue;
    _isAnimate = true;
    // A completed badge still takes the new target and counts to it; only the burst and the icon
    // bump are left out.
    if (!_isCompleted) {
        if (_isPlayEffect)
            PlayEffect();
        if (Platform::SpriteWidget* icon = sprIcon.Get()) {
            if (_tweenScale)
                _tweenScale->Kill(false);
            const Platform::Vec3 from{kIconFromScale, kIconFromScale, 1.0f};
            _tweenScale = UIWidgetExtension::ToScale(*icon, from, {1.0f, 1.0f, 1.0f}, kIconDuration);
            // The tween gets its own copy of the curve. An empty curve is passed as a null ease
            // instead of being evaluated without keys.
            _tweenScale->SetEase(iconCurve.KeyCount() > 0 ? std::make_shared<const Platform::Curve>(iconCurve) : nullptr).SetUpdate(true);
        }
    }
    Refresh();
}

float ChallengeBadgeView::Width() const {
    const Platform::SpriteWidget* background = sprBackground.Get();
    return background != nullptr ? static_cast<float>(background->width) : 0.0f;
}

std::string ChallengeBadgeView::Text() const {
    if (!_isInsertValues)
        return _description;
    // Only the shown value is clamped, not the total. With "{0}/{1}", a shown value of 2.6 and a
    // total of 5 give "3/5", and a shown value of -3 gives "0/5".
    const int shown = std::max(0, Platform::Math::RoundToInt(_visualValue));
    return TextFormat::Format(_description, {shown, Platform::Math::RoundToInt(_total)});
}

void ChallengeBadgeView::OnFrame() {
    if (!_isAnimate)
        return;
    // Each frame covers a fraction of the remaining gap, so the count slows as it nears the
    // target. At fillSpeed 1 and 0.02 s a frame, going from 0 to 10 adds 0.2, then 0.196. Such
    // steps would hardly ever land on the target, so kSnap ends the count.
    _visualValue = Kelmont::KelMath::Lerp(_visualValue, _value, fillSpeed * Platform::Time::DeltaTime());
    if (std::fabs(_visualValue - _value) <= kSnap) {
        _visualValue = _value;
        _isAnimate = false;
        // Completion is tested only when a count settles, so SetTotal alone cannot trigger it. A
        // target equal to the shown value still settles on the next frame and is tested then.
        if (!_isCompleted && _value >= _total && _isAutoAchieve) {
            // Set before the event so that handlers already see the badge as completed, and so
            // that it fires once until SetCompleted clears the flag.
            _isCompleted = true;
            EventComplete.Invoke(*this);
        }
    }
    Refresh();
}

Platform::Vec3 ChallengeBadgeView::GetSpriteScreenPosition() const {
    const Platform::SpriteWidget* icon = sprIcon.Get();
    const Platform::Transform* t = icon != nullptr ? &icon->GetTransform() : &GetTransform();
    Platform::Vec3 position;
    int walked = 0;
    while (t != nullptr) {
        // Plain addition of local positions: rotation and scale of the ancestors are not taken
        // into account.
        position += t->LocalPosition();
        t = t->Parent();
        if (++walked >= kMaxTransforms) {
            Kelmont::K::Warning("GetSpriteScreenPosition error break!");
            break;
        }
    }
    return position;
}

void ChallengeBadgeView::Refresh() {
    if (Platform::Label* label = lblDescription.Get())
        label->SetText(Text());
}

void ChallengeBadgeView::PlayEffect() {
    if (Platform::ParticleSystem* effect = effStar.Get())
        effect->Play();
}

void ChallengeBadgeView::Describe(Platform::TypeBuilder<ChallengeBadgeView>& aType) {
    aType.Base<UIElement>();
    aType.Field("lblDescription", &ChallengeBadgeView::lblDescription).Serialized();
    aType.Field("sprIcon", &ChallengeBadgeView::sprIcon).Serialized();
    aType.Field("sprBackground", &ChallengeBadgeView::sprBackground).Serialized();
    aType.Field("sprFill", &ChallengeBadgeView::sprFill).Serialized();
    aType.Field("sprDotA", &ChallengeBadgeView::sprDotA).Serialized();
    aType.Field("sprDotB", &ChallengeBadgeView::sprDotB).Serialized();
    aType.Field("sprStar", &ChallengeBadgeView::sprStar).Serialized();
    aType.Field("radius", &ChallengeBadgeView::radius).Serialized();
    aType.Field("fillSpeed", &ChallengeBadgeView::fillSpeed).Serialized();
    aType.Field("effStar", &ChallengeBadgeView::effStar).Serialized();
    aType.Field("iconCurve", &ChallengeBadgeView::iconCurve).Serialized();
}

PLATFORM_REGISTER_TYPE(ChallengeBadgeView)

} // namespace Vexmire
