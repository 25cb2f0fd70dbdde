#pragma once
#include <memory>

#include "framework/core/ISystem.h"
#include "framework/core/SystemPhases.h"

namespace Kelmont {
template <class T>
class KelNodeList;
}

namespace Vexmire {

class MeleeDamageNode;

/// Applies the melee hits receivers stored (Gameplay scenario, priority 75). For each receiver
/// with a hit: the damage comes off the health (no immortality test here; a creature brought to 0
/// is marked killed by melee), the blow's push and point go to the health with the time, the body
/// (or, without one, every body below it) takes a force of mass x impulse at the impact point, a
/// creature stops and is stunned for 0.25 s, an unfused charge that fuses from damage is fused with
/// its fuse particles on the blow's side, and the impact sound and effect play. The hero's fatal
/// fall comes through here too.
class MeleeDamageSystem : public Kelmont::ISystem, public Kelmont::IExecuteSystem {
public:
    static constexpr int kPriority = 75;      // in the Gameplay scenario
    static constexpr float kStunTime = 0.25f; // seconds a blow stuns a creature

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

private:
    std::shared_ptr<Kelmont::KelNodeList<MeleeDamageNode>> _nodes; // the engine's live list
};

} // namespace Vexmire
