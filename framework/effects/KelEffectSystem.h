#pragma once
#include <memory>

#include "framework/core/ISystem.h"
#include "framework/core/SystemPhases.h"

namespace Kelmont {

template <class T>
class KelNodeList;
class KelEffectNode;
class KelParticleNode;

/// Ticks every effect and then every particle in play once a frame (last node first), with the
/// frame time and the time scale; its cleanup returns every effect to its pool and kills every
/// particle.
class KelEffectSystem : public ISystem, public IExecuteSystem, public ICleanupSystem {
public:
    static constexpr int kPriority = 90; // in the Gameplay scenario

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;
    void Cleanup() override;

    /// One tick over aDeltaTime seconds of frame time at time scale aTimeScale.
    void Execute(float aDeltaTime, float aTimeScale);

private:
    std::shared_ptr<KelNodeList<KelEffectNode>> _effectNodes;
    std::shared_ptr<KelNodeList<KelParticleNode>> _particleNodes;
};

} // namespace Kelmont
