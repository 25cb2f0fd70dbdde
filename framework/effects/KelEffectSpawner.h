#pragma once
#include <string>

#include "framework/core/KelEvent.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Vec3.h"
#include "platform/scene/SceneComponent.h"

namespace Kelmont {

/// Plays the named effects of its table through mediators that follow the owner.
/// Every play request is raised as `EventEffectPlayed` with the effect's name and its offset from
/// the owner (local space), where the mediators take it up.
class KelEffectSpawner : public Platform::SceneComponent {
public:
    KelEvent<const std::string&, const Platform::Vec3&> EventEffectPlayed;

    /// Plays the effect named aName at aOffset from the owner.
    void Play(const std::string& aName, const Platform::Vec3& aOffset = {}) { EventEffectPlayed.Invoke(aName, aOffset); }

    static void Describe(Platform::TypeBuilder<KelEffectSpawner>& aType) { aType.Base<Platform::SceneComponent>(); }
};

} // namespace Kelmont
