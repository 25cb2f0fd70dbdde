#pragma once
#include "framework/core/ISystem.h"
#include "framework/core/SystemPhases.h"

namespace Vexmire {

/// Switches the level's trigger areas on and off with the engine.
/// For now an empty shell: it takes its place and priority in its scenario and does nothing yet.
class TriggerSystem : public Kelmont::ISystem, public Kelmont::IExecuteSystem {
public:
    static constexpr int kPriority = 146; // in the Gameplay scenario

    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Execute() override {}
};

} // namespace Vexmire
