/*
 * Moves an aim pointer around the object from a stick axis, fades it in and out, and remembers the
 * current aim target. Apply is the input path: it shows the pointer and eases it towards the
 * stick, or hides it when the stick is near rest. _axis holds the pointer's local position and is
 * shared by Apply and the hiding tween, so only one of them may drive it at a time. Targets are
 * set from outside and cleared when the sensor reports them lost.
 */
#include "game/player/aiming/PlayerAiming.h"

#include <algorithm>
#include <cmath>

#include "framework/tweening/KelTween.h"
#include "framework/tweening/KelTweening.h"
#include "game/core/saves/SettingsBoxLoader.h"
#include "game/player/aiming/AimTarget.h"
#include "game/player/aiming/PlayerAimSensor.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Vexmire {

Platform::Vec3 PlayerAiming::Pointer() const { return GetTransform().Position() + _offset; }

// True once the delay has passed, not while it runs: for a loss at 10 s and a delay of 0.5, it is
// false at 10.4 and true at 10.6.
bool PlayerAiming::IsLostTargetDelay() const {
    return static_cast<float>(Platform::Time::SinceStart()) - _lostTargetTime > delayToFlipAfterLostTarget;
}

bool PlayerAiming::IsPointerSetting() const { return SettingsBoxLoader::Shared().aimPointer; }

void PlayerAiming::Apply(Platform::Vec2 aAxis) {
    // Each axis is tested alone, so the dead zone is a square, and a value equal to the threshold
    // is still inside it.
    if (std::fabs(aAxis.x) <= threshold && std::fabs(aAxis.y) <= threshold) {
        Hide();
        return;
    }
    Show();
    // Guards only the division. With maxRadius 0 the goal below is still the centre.
    const float radius = maxRadius != 0.0f ? maxRadius : 1.0f;
    const Platform::Vec2 scaled{_axis.x / radius, _axis.y / radius};
    // The step depends on how far the pointer is from the stick. With maxRadius 2, _axis.x at 1
    // and the stick at 1, the distance is 0.5; if the curve gives 0.5 there, x moves from 1 to
    // 1.5. The clamp stops it from passing the goal.
    const float k = std::clamp(curve.Evaluate(std::hypot(scaled.x - aAxis.x, scaled.y - aAxis.y)), 0.0f, 1.0f);
    _axis = {_axis.x + (aAxis.x * maxRadius - _axis.x) * k, _axis.y + (aAxis.y * maxRadius - _axis.y) * k};
    if (Platform::Transform* p = pointer.Get()) {
        p->SetLocalPosition({_axis.x, _axis.y, 0.0f});
        // Kept as a world-space offset, so Pointer() follows the object without reading the
        // pointer's transform.
        _offset = p->Position() - GetTransform().Position();
    }
}

void PlayerAiming::KillTween(std::shared_ptr<Kelmont::Tweening::KelTween>& aTween) {
    if (aTween)
        aTween->Kill();
    aTween.reset();
}

void PlayerAiming::FadePointer(float aAlpha, float aDuration, bool aEased) {
    // The running fade is ended first, or two tweens would write the same colour.
    KillTween(_tweenColor);
    if (!sprite)
        return;
    // The lambdas hold their own reference and test it on each call, so the sprite may be
    // destroyed during the fade.
    Platform::Ref<Platform::SpriteRenderer> target = sprite;
    auto tween = Kelmont::Tweening::KelTweening::To([target] { return target ? target->color : Platform::Color(); },
                                                    [target](const Platform::Color& aColor) {
                                                        if (target)
                                                            target->SetColor(aColor);
                                                    },
                                                    Platform::Color{1.0f, 1.0f, 1.0f, aAlpha}, aDuration);
    if (aEased)
        tween->SetEase(_hideEase);
    tween->SetKillOnDeinitialize(true);
    _tweenColor = tween;
}

void PlayerAiming::Show() {
    if (_isVisible)
        return;
    if (IsPointerSetting()) {
        FadePointer(1.0f, 0.1f, false);
        // A return to the centre still running would overwrite the position and _axis that Apply
        // is about to set.
        KillTween(_tweenPosition);
    }
    // Set even when the pointer setting is off, so the flag follows the stick and not what is
    // drawn.
    _isVisible = true;
}

void PlayerAiming::Hide() {
    if (!_isVisible)
        return;
    if (IsPointerSetting()) {
        FadePointer(0.0f, 0.25f, true);
        KillTween(_tweenPosition);
        if (pointer) {
            Platform::Ref<Platform::Transform> target = pointer;
            auto tween = Kelmont::Tweening::KelTweening::To([target] { return target ? target->LocalPosition() : Platform::Vec3(); },
                                                            [this, target](const Platform::Vec3& aPosition) {
                                                                if (!target)
                                                                    return;
                                                                target->SetLocalPosition(aPosition);
                                                                // Keeps _axis in step with the moving pointer, so
                                                                // aiming again during the return continues from
                                                                // where it is. _offset is not changed here.
                                                                _axis = {aPosition.x, aPosition.y};
                                                            },
                                                            Platform::Vec3{}, 0.5f);
            tween->SetEase(_hideEase).SetKillOnDeinitialize(true);
            _tweenPosition = tween;
        }
    }
    _isVisible = false;
}

// Leaves the hook flag and the lost time alone, so passing null does not start the flip delay;
// LostTarget does that.
void PlayerAiming::SetTarget(AimTarget* aTarget) {
    _currentTarget = aTarget;
    _hasTarget = aTarget != nullptr;
}

void PlayerAiming::HookTarget(AimTarget* aTarget) {
    SetTarget(aTarget);
    _isHookTarget = aTarget != nullptr;
}

void PlayerAiming::LostTarget() {
    _currentTarget.Reset();
    _hasTarget = false;
    _isHookTarget = false;
    _lostTargetTime = static_cast<float>(Platform::Time::SinceStart());
}

void PlayerAiming::LostTargetHandler(AimTarget* aTarget) {
    // The sensor reports every target that leaves, so losses of other targets must not clear the
    // current one.
    if (_hasTarget && aTarget != nullptr && aTarget == _currentTarget.Get())
        LostTarget();
}

void PlayerAiming::OnWake() {
    // Gives Pointer() a valid offset before the first Apply.
    if (Platform::Transform* p = pointer.Get())
        _offset = p->Position() - GetTransform().Position();
    if (Platform::SpriteRenderer* s = sprite.Get())
        s->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    // The tweens share this copy, so later edits to hideCurve have no effect. It is null when the
    // curve has no keys.
    _hideEase = hideCurve.Keys().empty() ? nullptr : std::make_shared<const Platform::Curve>(hideCurve);
    (void)SettingsBoxLoader::Shared();
}

void PlayerAiming::OnStart() {
    if (PlayerAimSensor* sensor = aimSensor.Get()) {
        _lostHandler = sensor->EventLostTarget.Add([this](AimTarget* aTarget) { LostTargetHandler(aTarget); });
        // Remembers the sensor actually subscribed to, so the handler is removed from the right
        // one even if aimSensor is reassigned.
        _subscribed = sensor;
    }
}

void PlayerAiming::OnDestroyed() {
    // The position tween and the sensor handler both capture this, so they must be gone before the
    // object is.
    KillTween(_tweenColor);
    KillTween(_tweenPosition);
    if (PlayerAimSensor* sensor = _subscribed.Get())
        sensor->EventLostTarget.Remove(_lostHandler);
    _subscribed.Reset();
}

void PlayerAiming::Describe(Platform::TypeBuilder<PlayerAiming>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("pointer", &PlayerAiming::pointer).Serialized();
    aType.Field("sprite", &PlayerAiming::sprite).Serialized();
    aType.Field("threshold", &PlayerAiming::threshold).Serialized();
    aType.Field("maxRadius", &PlayerAiming::maxRadius).Serialized();
    aType.Field("curve", &PlayerAiming::curve).Serialized();
    aType.Field("influenceOffsetCoef", &PlayerAiming::influenceOffsetCoef).Serialized();
    aType.Field("hideCurve", &PlayerAiming::hideCurve).Serialized();
    aType.Field("aimSensor", &PlayerAiming::aimSensor).Serialized();
    aType.Field("castMask", &PlayerAiming::castMask).Serialized();
    aType.Field("offsetAimAngle", &PlayerAiming::offsetAimAngle).Serialized();
    aType.Field("delayToFlipAfterLostTarget", &PlayerAiming::delayToFlipAfterLostTarget).Serialized();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::PlayerAiming)
