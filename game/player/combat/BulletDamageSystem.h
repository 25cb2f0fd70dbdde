#pragma once
#include "framework/core/ISystem.h"
#include "framework/core/SystemPhases.h"

namespace Vexmire {

/// Applies the hits bullets recorded.
/// For now an empty shell: it takes its place and priority in its scenario and does nothing yet.
class BulletDamageSystem : public Kelmont::ISystem, public Kelmont::IExecuteSystem {
public:
    static constexpr int kPriority = 80; // in the Gameplay scenario

    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Execute() override {}
};

} // namespace Vexmire
