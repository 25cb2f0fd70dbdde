#pragma once
#include <memory>

#include "framework/core/ISystem.h"
#include "framework/core/SystemPhases.h"

namespace Kelmont {
template <class T>
class KelNodeList;
}

namespace Vexmire {

class HealingNode;

/// Heals hurt things that carry a `Healing` (Gameplay scenario, priority 2). Each frame, for each
/// healing node whose value is below its total: a value that moved since the last frame (by more
/// than 0.00001) restarts the delay; otherwise the delay counts down on game time and, at 0 or
/// below, one heal step is applied (clamped to [0, total]) with the `HealOnce` sound and effect.
/// A heal step does not refresh the last value seen, so the next frame restarts the delay: with
/// the defaults a hurt thing regains 0.4 every 5 s plus one frame once it stops taking damage.
class HealingSystem : public Kelmont::ISystem, public Kelmont::IExecuteSystem {
public:
    static constexpr int kPriority = 2; // in the Gameplay scenario

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

private:
    std::shared_ptr<Kelmont::KelNodeList<HealingNode>> _nodes; // the engine's live list
};

} // namespace Vexmire
