#pragma once
#include <cstdint>

#include "framework/pools/KelPoolable.h"
#include "platform/core/Color.h"
#include "platform/core/Curve.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Vec3.h"

namespace Kelmont {
class KelEntity;
}
namespace Platform {
class SpriteRenderer;
class Transform;
} // namespace Platform

namespace Vexmire {

/// The pooled ground marker that warns where a fireball will land: it pops in over `duration`
/// seconds, then its danger disc grows over the fuse delay, and then it goes back to its pool.
class AlarmPoint : public Kelmont::KelPoolable {
public:
    Platform::Vec3 fromScale = Platform::Vec3::One(); // marker scale at the start of the pop-in
    Platform::Vec3 toScale = Platform::Vec3::One();   // and at its end
    Platform::Color fromColor = Platform::Color::White();
    Platform::Color toColor = Platform::Color::White();
    float duration = 0.25f; // seconds of the pop-in
    Platform::Curve showCurve;
    Platform::Ref<Platform::SpriteRenderer> arrowsSprite;
    Platform::Ref<Platform::Transform> radiusObject; // the danger disc
    Platform::Ref<Platform::SpriteRenderer> sprite;  // the disc's sprite
    Platform::Color startColor = Platform::Color::White();
    Platform::Color endColor = Platform::Color::White();
    Platform::Curve fuseRadiusCurve;

    /// Starts the pop-in, then a disc of aRadius over aFuseDelay seconds.
    void Play(float aRadius, float aFuseDelay);
    [[nodiscard]] bool IsAnimating() const { return _isAnimate; }

    void OnWake() override;
    void OnDestroyed() override;
    void OnFrame() override;

    static void Describe(Platform::TypeBuilder<AlarmPoint>& aType);

private:
    void TakenHandler();

    bool _isShow = false;
    float _showTime = 0.0f;
    bool _isAnimate = false;
    float _radius = 0.0f;
    float _fuseDelay = 0.0f;
    float _fuseTime = 0.0f;
    Platform::Transform* _t = nullptr;
    Kelmont::KelEntity* _entity = nullptr;
    uint64_t _takenId = 0;
};

} // namespace Vexmire
