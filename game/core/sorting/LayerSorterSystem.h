#pragma once
#include <memory>

#include "framework/core/ISystem.h"
#include "framework/core/KelNode.h"
#include "framework/core/KelNodeList.h"
#include "framework/core/SystemPhases.h"
#include "game/core/sorting/LayerSorter.h"

namespace Vexmire {

/// Sorts every `LayerSorter` once each time the engine is initialised after a level load, first
/// node to last. The Gameplay scenario adds it last of its systems (priority 0), so the sort sees
/// what the other systems set up.
class LayerSorterSystem : public Kelmont::ISystem, public Kelmont::IInitializeSystem {
public:
    static constexpr int kPriority = 0; // in the Gameplay scenario

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Initialize() override;

private:
    std::shared_ptr<Kelmont::KelNodeList<Kelmont::KelNode<LayerSorter>>> _sorterNodes;
};

} // namespace Vexmire
