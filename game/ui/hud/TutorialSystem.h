#pragma once
#include "framework/core/ISystem.h"
#include "framework/core/SystemPhases.h"

namespace Vexmire {

/// Initialises the level's tutorial hints and forwards input-kind changes.
/// For now an empty shell: it takes its place and priority in its scenario and does nothing yet.
class TutorialSystem : public Kelmont::ISystem, public Kelmont::IExecuteSystem {
public:
    static constexpr int kPriority = 147; // in the Gameplay scenario

    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Execute() override {}
};

} // namespace Vexmire
