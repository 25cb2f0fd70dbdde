#pragma once
#include <array>
#include <memory>
#include <string_view>

#include "framework/effects/IParticle.h"
#include "platform/core/Vec3.h"

namespace Kelmont {

class KelEffect;

/// The pooled sprite-particle effects' entry point and their fixed list of component types.
class KelEffectEngine {
public:
    KelEffectEngine() = delete;

    static constexpr int ComponentCount = 15;

    /// One particle component type: its name and how to make a new instance.
    struct ComponentType {
        std::string_view name;
        std::unique_ptr<IComponent> (*make)();
    };

    /// The fifteen types in their fixed order, which is also every emitter's and particle's
    /// component order and the order of reset and update: burst, emission, source, position,
    /// life time, image, actor, colour, scale, rotation, movement, physic settings, physic
    /// impulse, physic explosion, trail.
    [[nodiscard]] static const std::array<ComponentType, ComponentCount>& AvailableComponents();

    /// Takes the effect of that template name from its pool (taking adds it to the engine and,
    /// with auto-play, starts it), then puts it at aPosition turned aAngle degrees. Null when no
    /// pool has the name or the pool is exhausted (the pool module warns); nothing plays then.
    static KelEffect* GetEffect(std::string_view aEffectName, const Platform::Vec3& aPosition, float aAngle);
};

} // namespace Kelmont
