#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/Curve.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class SpriteRenderer;
class Transform;
} // namespace Platform
namespace Kelmont::Tweening {
class KelTween;
}

namespace Vexmire {

class AimTarget;
class PlayerAimSensor;

/// The hero's aiming state: the target held (chosen by the automatic aim or hooked by the weapon
/// ray), when the last one was lost, the aim point, the smoothed mouse point, and the aim pointer
/// that a stick moves around the hero. The pointer only becomes visible with the "aim_pointer"
/// setting; aiming works the same without it.
class PlayerAiming : public Platform::SceneComponent {
public:
    Platform::Ref<Platform::Transform> pointer;     // the aim pointer, a child of the hero
    Platform::Ref<Platform::SpriteRenderer> sprite; // the pointer's picture
    float threshold = 0.02f;                        // stick components within it count as released
    float maxRadius = 0.0f;                         // pointer distance at full deflection
    Platform::Curve curve;                          // follow rate of the pointer by its distance to the stick
    float influenceOffsetCoef = 1.0f;               // scale of the camera's pointer influence
    Platform::Curve hideCurve;                      // ease of the hide animations
    Platform::Ref<PlayerAimSensor> aimSensor;
    Platform::LayerMask castMask;            // what blocks the automatic-aim visibility ray
    float offsetAimAngle = 3.0f;             // idle aim elevation, degrees
    float delayToFlipAfterLostTarget = 1.0f; // seconds after a loss before turning to the move direction

    Platform::Vec3 MousePosition; // smoothed mouse world point
    Platform::Vec2 AimPosition;   // current aim point in the world

    [[nodiscard]] Platform::Vec3 Pointer() const;
    [[nodiscard]] Platform::Vec3 Axis() const { return {_axis.x, _axis.y, 0.0f}; }
    [[nodiscard]] bool IsVisible() const { return _isVisible; }
    [[nodiscard]] AimTarget* Target() const { return _currentTarget.Get(); }
    [[nodiscard]] bool HasTarget() const { return _hasTarget; }
    [[nodiscard]] bool IsHookTarget() const { return _isHookTarget; }
    /// More than `delayToFlipAfterLostTarget` seconds of game time since the last loss.
    [[nodiscard]] bool IsLostTargetDelay() const;

    /// Moves the pointer by a stick (gamepad and touch, every frame): released → `Hide`, else `Show`
    /// and follow the stick by `curve`.
    void Apply(Platform::Vec2 aAxis);
    void Show();
    void Hide();
    void SetTarget(AimTarget* aTarget);
    void HookTarget(AimTarget* aTarget);
    void LostTarget();

    void OnWake() override;
    void OnStart() override;
    void OnDestroyed() override;

    static void Describe(Platform::TypeBuilder<PlayerAiming>& aType);

private:
    void LostTargetHandler(AimTarget* aTarget);
    void KillTween(std::shared_ptr<Kelmont::Tweening::KelTween>& aTween);
    /// Fades the pointer's sprite to aAlpha, eased by `hideCurve` when aEased.
    void FadePointer(float aAlpha, float aDuration, bool aEased);
    [[nodiscard]] bool IsPointerSetting() const;

    Platform::Vec2 _axis;
    Platform::Vec3 _offset;
    bool _isVisible = false;
    std::shared_ptr<Kelmont::Tweening::KelTween> _tweenColor;
    std::shared_ptr<Kelmont::Tweening::KelTween> _tweenPosition;
    std::shared_ptr<const Platform::Curve> _hideEase;
    Platform::Ref<AimTarget> _currentTarget;
    bool _hasTarget = false;
    bool _isHookTarget = false;
    float _lostTargetTime = 0.0f;
    uint64_t _lostHandler = 0;
    Platform::Ref<PlayerAimSensor> _subscribed;
};

} // namespace Vexmire
