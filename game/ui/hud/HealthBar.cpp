#include "game/ui/hud/HealthBar.h"

#include <cmath>

#include "framework/utils/KelMath.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/SpriteWidget.h"
#include "platform/ui/UIRoot.h"

namespace Vexmire {

Platform::Vec3 HealthBar::UIPosition(const Platform::Vec3& aWorld) {
    const Platform::Camera* camera = Platform::Camera::Main();
    const Platform::UIRoot* root = Platform::UIRoot::First();
    const int screenWidth = Platform::Device::ScreenWidth();
    const int screenHeight = Platform::Device::ScreenHeight();
    if (camera == nullptr || root == nullptr || screenWidth <= 0 || screenHeight <= 0)
        return {};
    const Platform::Vec3 viewport = camera->WorldToViewportPoint(aWorld);
    const auto h = static_cast<float>(root->activeHeight);
    const float w = std::ceil(h / static_cast<float>(screenHeight) * static_cast<float>(screenWidth));
    const float height = std::ceil(h / static_cast<float>(screenHeight) * static_cast<float>(screenHeight));
    return {viewport.x * w - w / 2.0f, viewport.y * height - height / 2.0f, 0.0f};
}

void HealthBar::SetWorldPosition(const Platform::Vec3& aPosition) {
    _worldPosition = aPosition;
    GetTransform().SetLocalPosition(UIPosition(aPosition));
}

Platform::Vec3 HealthBar::Position() { return GetTransform().LocalPosition(); }

void HealthBar::SetPosition(const Platform::Vec3& aPosition) { GetTransform().SetLocalPosition(aPosition); }

void HealthBar::SetValue(float aValue) {
    const float value = Kelmont::KelMath::TrimToRange(aValue, 0.0f, 1.0f);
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
    PlayAnimationThen(AnimationKind::Hide, [this] { SetActive(false); });
}

void HealthBar::Reset() {
    _isAnimate = false;
    _time = 0.0f;
    _prevValue = 1.0f;
    _value = 1.0f;
    _visualValue = 1.0f;
    UpdateFills();
}

void HealthBar::OnFrame() {
    if (!_isAnimate)
        return;
    _time += Platform::Time::DeltaTime();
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
