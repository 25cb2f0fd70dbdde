#pragma once
#include "framework/core/ISystem.h"
#include "framework/core/SystemPhases.h"

namespace Kelmont {

/// Ticks every active effect and particle.
/// For now an empty shell: it takes its place and priority in its scenario and does nothing yet.
class KelEffectSystem : public ISystem, public IExecuteSystem {
public:
    static constexpr int kPriority = 90; // in the Gameplay scenario

    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Execute() override {}
};

} // namespace Kelmont
