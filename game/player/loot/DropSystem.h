#pragma once
#include "framework/core/ISystem.h"
#include "framework/core/SystemPhases.h"

namespace Vexmire {

/// Scatters the loot of droppers.
/// For now an empty shell: it takes its place and priority in its scenario and does nothing yet.
class DropSystem : public Kelmont::ISystem, public Kelmont::IExecuteSystem {
public:
    static constexpr int kPriority = 100; // in the Gameplay scenario

    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Execute() override {}
};

} // namespace Vexmire
