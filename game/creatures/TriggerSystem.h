#pragma once
#include <memory>

#include "framework/core/ISystem.h"
#include "framework/core/KelNode.h"
#include "framework/core/KelNodeList.h"
#include "framework/core/SystemPhases.h"
#include "game/level/TriggerBehaviour.h"

namespace Vexmire {

/// Switches the level's trigger areas on and off with the engine: each engine initialise (after a
/// level has loaded) arms every trigger, each deinitialise disarms it, last node to first.
/// Triggers react to contacts only in between.
class TriggerSystem : public Kelmont::ISystem, public Kelmont::IInitializeSystem, public Kelmont::IDeinitializeSystem {
public:
    static constexpr int kPriority = 146; // in the Gameplay scenario

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Initialize() override;
    void Deinitialize() override;

private:
    using TriggerNode = Kelmont::KelNode<TriggerBehaviour>;

    std::shared_ptr<Kelmont::KelNodeList<TriggerNode>> _triggerNodes;
};

} // namespace Vexmire
