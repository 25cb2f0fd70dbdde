#pragma once
#include <memory>

#include "framework/tweening/KelTween.h"

namespace Platform {
class SpriteRenderer;
class Transform;
} // namespace Platform

namespace Kelmont::Tweening {

/// Tweens of a sprite renderer's colour, bound to its scene object. `ToAlpha` goes to white with the
/// new alpha: the tint is not kept.
struct TweenSpriteExtensions {
    static std::shared_ptr<KelTweenColor> ToAlpha(Platform::SpriteRenderer& aTarget, float aTo, float aDuration);
    static std::shared_ptr<KelTweenColor> ToAlpha(Platform::SpriteRenderer& aTarget, float aFrom, float aTo, float aDuration);
    static std::shared_ptr<KelTweenColor> ToColor(Platform::SpriteRenderer& aTarget, const Platform::Color& aTo, float aDuration);
    static std::shared_ptr<KelTweenColor> ToColor(Platform::SpriteRenderer& aTarget, const Platform::Color& aFrom,
                                                  const Platform::Color& aTo, float aDuration);
};

/// Tweens of a transform, bound to its scene object: world position, local position, local
/// rotation and local scale. The forms with aFrom set the property at once, then tween from there.
struct TweenTransformExtensions {
    static std::shared_ptr<KelTweenVector3> ToPosition(Platform::Transform& aTarget, const Platform::Vec3& aTo, float aDuration);
    static std::shared_ptr<KelTweenVector3> ToPosition(Platform::Transform& aTarget, const Platform::Vec3& aFrom, const Platform::Vec3& aTo,
                                                       float aDuration);
    static std::shared_ptr<KelTweenVector3> ToLocalPosition(Platform::Transform& aTarget, const Platform::Vec3& aTo, float aDuration);
    static std::shared_ptr<KelTweenVector3> ToLocalPosition(Platform::Transform& aTarget, const Platform::Vec3& aFrom,
                                                            const Platform::Vec3& aTo, float aDuration);
    static std::shared_ptr<KelTweenQuaternion> ToRotation(Platform::Transform& aTarget, const Platform::Quat& aTo, float aDuration);
    static std::shared_ptr<KelTweenQuaternion> ToRotation(Platform::Transform& aTarget, const Platform::Quat& aFrom,
                                                          const Platform::Quat& aTo, float aDuration);
    static std::shared_ptr<KelTweenVector3> ToScale(Platform::Transform& aTarget, const Platform::Vec3& aTo, float aDuration);
    static std::shared_ptr<KelTweenVector3> ToScale(Platform::Transform& aTarget, const Platform::Vec3& aFrom, const Platform::Vec3& aTo,
                                                    float aDuration);
};

} // namespace Kelmont::Tweening
