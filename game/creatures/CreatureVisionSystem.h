#pragma once
#include <memory>

#include "framework/core/ISystem.h"
#include "framework/core/KelNodeList.h"
#include "framework/core/SystemPhases.h"

namespace Vexmire {

class CreatureVisionNode;

/// Keeps the creatures' alerts up to date each frame, last node to first, on game time: the
/// distance to a living target is refreshed; an alert whose target is gone counts its last
/// distance down in seconds; an alert ends (with the lost sign) `kAlertDuration` seconds after its
/// start; every `selectTargetInterval` the vision picks its target anew.
class CreatureVisionSystem : public Kelmont::ISystem, public Kelmont::IExecuteSystem {
public:
    static constexpr int kPriority = 135; // in the Gameplay scenario
    static constexpr float kAlertDuration = 8.5f;

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

private:
    std::shared_ptr<Kelmont::KelNodeList<CreatureVisionNode>> _visionNodes;
};

} // namespace Vexmire
