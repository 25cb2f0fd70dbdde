#pragma once
#include <cstdint>
#include <string>

#include "platform/core/EnumInfo.h"
#include "platform/core/LayerMask.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Vec2.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// The push a killing shot hands to the body it killed: the bullet damage system fills it, the
/// bullet impulse system fires it 0.05 s later.
class BulletImpulse : public Platform::SceneComponent {
public:
    /// Values are stored in scene files: never renumber them.
    enum class ImpulseKind : int32_t {
        Impulse = 0,   // push along the shot
        Explosion = 1, // radial push
    };

    // --- designer fields ---
    Platform::LayerMask impulseMask; // layers of the bodies the push may reach
    std::string ignoreTag = "Chest"; // objects with this tag are never pushed
    ImpulseKind kind = ImpulseKind::Impulse;
    float radius = 0.25f;                        // radial kind: radius
    float startDecay = 1.0f;                     // radial kind: fraction of the radius without decay
    float pixelsPerUnit = 100.0f;                // radial kind: scale of the distance
    float minDistance = 0.1f;                    // radial kind: smallest distance divisor
    Platform::Vec2 headshotOffset{0.0f, -0.25f}; // radial kind: centre offset on a headshot

    // --- the hit handed over by the bullet damage system ---
    float ImpulseForce = 0.0f;
    float ImpactForce = 0.0f;
    Platform::Vec2 ImpactNormal;
    Platform::Vec2 ImpactPoint;
    Platform::Vec2 StartPoint;
    Platform::Vec2 Direction;
    bool ActivateImpulse = false; // a killing hit armed the push
    float ImpulseDelay = 0.0f;    // seconds until the push

    static void Describe(Platform::TypeBuilder<BulletImpulse>& aType);
};

inline const Platform::EnumInfo& DescribeEnum(BulletImpulse::ImpulseKind) {
    static const auto info = Platform::EnumInfo::Make<BulletImpulse::ImpulseKind>(
        "BulletImpulse.ImpulseKind",
        {{"Impulse", BulletImpulse::ImpulseKind::Impulse}, {"Explosion", BulletImpulse::ImpulseKind::Explosion}});
    return info;
}

} // namespace Vexmire
