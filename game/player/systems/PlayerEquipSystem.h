#pragma once
#include "framework/core/ISystem.h"
#include "framework/core/SystemPhases.h"

namespace Vexmire {

/// Switches the hero's weapons and equipment.
/// For now an empty shell: it takes its place and priority in its scenario and does nothing yet.
class PlayerEquipSystem : public Kelmont::ISystem, public Kelmont::IExecuteSystem {
public:
    static constexpr int kPriority = 0; // in the Player scenario

    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Execute() override {}
};

} // namespace Vexmire
