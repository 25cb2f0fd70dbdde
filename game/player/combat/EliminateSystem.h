#pragma once
#include <memory>

#include "framework/core/ISystem.h"
#include "framework/core/SystemPhases.h"

namespace Kelmont {
template <class T>
class KelNodeList;
}

namespace Vexmire {

class HealthNode;

/// Plays kills and drops the loot of the dead. So far it does one step of that: a rope segment
/// whose health has reached 0 breaks its rope there (`PhysicRope::BreakRope`) and leaves the
/// level with its object switched off, so the rope falls apart.
class EliminateSystem : public Kelmont::ISystem, public Kelmont::IExecuteSystem {
public:
    static constexpr int kPriority = 40; // in the Gameplay scenario

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

private:
    std::shared_ptr<Kelmont::KelNodeList<HealthNode>> _healths;
};

} // namespace Vexmire
