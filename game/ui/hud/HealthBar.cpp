/*
 * Moves a bar's two fills and places it on screen. SetValue stores the target, records the start
 * of a follow and resets its clock; OnFrame then blends from start to target until the duration is
 * over. Both paths end in UpdateFills, which copies the stored values to whichever widgets exist.
 */
#include "game/ui/hud/HealthBar.h"

#include "framework/utils/KelMath.h"
#include "game/ui/hud/HudSpace.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/SpriteWidget.h"

namespace Vexmire {

Platform::Vec3 HealthBar::UIPosition(const Platform::Vec3& aWorld) { return HudSpace::UIPosition(aWorld); }

void HealthBar::SetWorldPosition(const Platform::Vec3& aPosition) {
    _worldPosition = aPosition;
    // Converted once per call, so a bar over a moving thing has to be given the point again.
    GetTransform().SetLocalPosition(UIPosition(aPosition));
}

Platform::Vec3 HealthBar::Position() { return GetTransform().LocalPosition(); }

void HealthBar::SetPosition(const Platform::Vec3& aPosition) { GetTransform().SetLocalPosition(aPosition); }

void HealthBar::SetValue(float aValue) {
    const float value = Kelmont::KelMath::TrimToRange(aValue, 0.0f, 1.0f);
    // Compared after clamping, so 1.3 on a full bar is no change and starts no follow.
    if (value == _value)
        return;
    // A running follow keeps the value it started from.
    if (!_isAnimate) {
        _isAnimate = true;
        _prevValue = _value;
    }
    if (dontShowIfFull && !Active())
        Show();
    _value = value;
    _time = 0.0f;
    UpdateFills();
}

void HealthBar::Show() {
    if (Active())
        return;
    SetActive(true);
    PlayAnimation(AnimationKind::Show);
}

void HealthBar::Hide() {
    if (!Active())
        return;
    // Deactivation waits for the end of the animation, which would otherwise not be seen.
    PlayAnimationThen(AnimationKind::Hide, [this] { SetActive(false); });
}

void HealthBar::Reset() {
    _isAnimate = false;
    _time = 0.0f;
    _prevValue = 1.0f;
    _value = 1.0f;
    _visualValue = 1.0f;
    // Needed here because OnFrame returns early once no follow is running.
    UpdateFills();
}

void HealthBar::OnFrame() {
    if (!_isAnimate)
        return;
    _time += Platform::Time::DeltaTime();
    // A duration of zero or less gives 1 at once and avoids the division. With 0.25 s, 0.1 s gives
    // 0.4, so a linear follow from 1 to 0.5 shows 0.8.
    const float t = fillDuration > 0.0f ? _time / fillDuration : 1.0f;
    const float eased = fillCurve.KeyCount() > 0 ? fillCurve.Evaluate(t) : Kelmont::KelMath::TrimToRange(t, 0.0f, 1.0f);
    _visualValue = Kelmont::KelMath::Lerp(_prevValue, _value, eased);
    if (_time >= fillDuration)
        _isAnimate = false;
    UpdateFills();
}

void HealthBar::UpdateFills() {
    if (Platform::SpriteWidget* fill = newFill.Get())
        fill->SetFillAmount(_value);
    if (Platform::SpriteWidget* fill = oldFill.Get())
        fill->SetFillAmount(_visualValue);
}

void HealthBar::Describe(Platform::TypeBuilder<HealthBar>& aType) {
    aType.Base<UIElement>();
    aType.Field("kind", &HealthBar::kind).Serialized();
    aType.Field("fillDuration", &HealthBar::fillDuration).Serialized();
    aType.Field("fillCurve", &HealthBar::fillCurve).Serialized();
    aType.Field("oldFill", &HealthBar::oldFill).Serialized();
    aType.Field("newFill", &HealthBar::newFill).Serialized();
    aType.Field("dontShowIfFull", &HealthBar::dontShowIfFull).Serialized();
}

PLATFORM_REGISTER_TYPE(HealthBar)

} // namespace Vexmire
