/*
 * Runs a pooled marker through two timed phases, one after the other. A take from the pool enters
 * its entity in the engine, `Play` then resets both clocks, and `OnFrame` advances first the
 * pop-in and after it the fuse. When the fuse has run out, the entity leaves the engine and the
 * marker goes back to its pool. `Play` has to follow the take, since the take alone starts no
 * animation.
 */
#include "game/player/combat/AlarmPoint.h"

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

PLATFORM_REGISTER_TYPE(Vexmire::AlarmPoint)

namespace Vexmire {

void AlarmPoint::Describe(Platform::TypeBuilder<AlarmPoint>& aType) {
    aType.Base<Kelmont::KelPoolable>().Name("AlarmPoint");
    aType.Field("fromScale", &AlarmPoint::fromScale).Serialized();
    aType.Field("toScale", &AlarmPoint::toScale).Serialized();
    aType.Field("fromColor", &AlarmPoint::fromColor).Serialized();
    aType.Field("toColor", &AlarmPoint::toColor).Serialized();
    aType.Field("duration", &AlarmPoint::duration).Serialized();
    aType.Field("showCurve", &AlarmPoint::showCurve).Serialized();
    aType.Field("arrowsSprite", &AlarmPoint::arrowsSprite).Serialized();
    aType.Field("radiusObject", &AlarmPoint::radiusObject).Serialized();
    aType.Field("sprite", &AlarmPoint::sprite).Serialized();
    aType.Field("startColor", &AlarmPoint::startColor).Serialized();
    aType.Field("endColor", &AlarmPoint::endColor).Serialized();
    aType.Field("fuseRadiusCurve", &AlarmPoint::fuseRadiusCurve).Serialized();
}

void AlarmPoint::OnWake() {
    _t = &GetTransform();
    _entity = GetComponent<Kelmont::KelEntity>();
    _takenId = EventExtractedFromPool.Add([this] { TakenHandler(); });
    // A template saved inactive wakes only when its copy is first taken, after the take's events
    // were raised: the first take is handled here.
    if (Pool() != nullptr && !IsInPool())
        TakenHandler();
}

void AlarmPoint::TakenHandler() {
    if (_entity != nullptr)
        Kelmont::KelEngine::AddEntity(*_entity);
}

void AlarmPoint::OnDestroyed() {
    EventExtractedFromPool.Remove(_takenId);
    KelPoolable::OnDestroyed();
}

void AlarmPoint::Play(float aRadius, float aFuseDelay) {
    if (Platform::SpriteRenderer* arrows = arrowsSprite.Get())
        arrows->SetColor(fromColor);
    if (Platform::SpriteRenderer* disc = sprite.Get())
        disc->SetColor(startColor);
    // The disc stays at zero size through the whole pop-in, because `OnFrame` leaves it alone
    // until `_isShow` is false.
    if (Platform::Transform* disc = radiusObject.Get())
        disc->SetLocalScale(Platform::Vec3::Zero());
    _showTime = 0.0f;
    _isShow = true;
    _radius = aRadius;
    _fuseDelay = aFuseDelay;
    _fuseTime = 0.0f;
    // Set here and not when the fuse starts, so `IsAnimating` is true during the pop-in as well.
    _isAnimate = true;
}

void AlarmPoint::OnFrame() {
    const float dt = Platform::Time::DeltaTime();
    if (_isShow) {
        _showTime += dt;
        if (_showTime >= duration) {
            // Clamped so that the last pop-in frame reads the curve at exactly 1. The overshoot is
            // not passed on: with `duration` 0.25 and 0.1 s frames the pop-in ends at 0.3 s, and
            // the fuse starts counting from 0 on the frame after.
            _showTime = duration;
            _isShow = false;
        }
        const float k = showCurve.Evaluate(duration > 0.0f ? _showTime / duration : 1.0f);
        const Platform::Vec3 scale = Platform::Vec3::LerpUnclamped(fromScale, toScale, k);
        _t->SetLocalScale({scale.x, scale.y, 0.0f});
        if (Platform::SpriteRenderer* arrows = arrowsSprite.Get())
            arrows->SetColor(Platform::Color::LerpUnclamped(fromColor, toColor, k));
        return;
    }
    if (!_isAnimate)
        return;
    _fuseTime += dt;
    // The ratio is not clamped: a 1 s fuse that ends at 1.05 s asks the curve for 1.05. A zero
    // delay reads the curve at 1 and finishes in one frame.
    const float c = fuseRadiusCurve.Evaluate(_fuseDelay > 0.0f ? _fuseTime / _fuseDelay : 1.0f);
    if (Platform::Transform* disc = radiusObject.Get())
        disc->SetLocalScale({c * _radius, c * _radius, 0.0f});
    if (Platform::SpriteRenderer* disc = sprite.Get())
        disc->SetColor(Platform::Color::LerpUnclamped(startColor, endColor, c));
    if (_fuseTime >= _fuseDelay) {
        _isAnimate = false;
        if (_entity != nullptr)
            Kelmont::KelEngine::RemoveEntity(*_entity);
        ReturnToPool();
    }
}

} // namespace Vexmire
