/*
 * Supplies new particle components and pooled effects. AvailableComponents pairs each component
 * name with a factory, and KelEmitter walks that table to fill itself, so the table's order
 * becomes the emitter's order. GetEffect is a separate path: it draws a copy from KelPool and
 * places it before handing it to the caller.
 */
#include "framework/effects/KelEffectEngine.h"

#include "framework/effects/KelEffect.h"
#include "framework/effects/ParticleComponents.h"
#include "framework/pools/KelPool.h"

namespace Kelmont {
namespace {

template <class T>
std::unique_ptr<IComponent> Make() {
    return std::make_unique<T>();
}

} // namespace

const std::array<KelEffectEngine::ComponentType, KelEffectEngine::ComponentCount>& KelEffectEngine::AvailableComponents() {
    // Built once, on the first call. The number of entries must match ComponentCount: a missing
    // one would still compile and leave an empty name and a null make, which the emitter's
    // constructor would then call.
    static const std::array<ComponentType, ComponentCount> types = {{
        {"BurstComponent", &Make<BurstComponent>},
        {"EmissionComponent", &Make<EmissionComponent>},
        {"SourceComponent", &Make<SourceComponent>},
        {"PositionComponent", &Make<PositionComponent>},
        {"LifeTimeComponent", &Make<LifeTimeComponent>},
        {"ImageComponent", &Make<ImageComponent>},
        {"ActorComponent", &Make<ActorComponent>},
        {"ColourComponent", &Make<ColourComponent>},
        {"ScaleComponent", &Make<ScaleComponent>},
        {"RotationComponent", &Make<RotationComponent>},
        {"MovementComponent", &Make<MovementComponent>},
        {"PhysicSettingsComponent", &Make<PhysicSettingsComponent>},
        {"PhysicImpulseComponent", &Make<PhysicImpulseComponent>},
        {"PhysicExplosionComponent", &Make<PhysicExplosionComponent>},
        {"TrailComponent", &Make<TrailComponent>},
    }};
    return types;
}

KelEffect* KelEffectEngine::GetEffect(std::string_view aEffectName, const Platform::Vec3& aPosition, float aAngle) {
    KelEffect* effect = KelPool::Get<KelEffect>(aEffectName);
    if (effect == nullptr)
        return nullptr;
    effect->SetPosition(aPosition);
    effect->SetAngle(aAngle);
    return effect;
}

} // namespace Kelmont
