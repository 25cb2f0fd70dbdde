/*
 * Fetches the engine's `LayerSorter` node list when added, sorts each node's component on
 * initialisation, and lets go of the list on removal.
 */
#include "game/core/sorting/LayerSorterSystem.h"

#include "framework/core/KelEngine.h"

namespace Vexmire {

void LayerSorterSystem::AddedToEngine() { _sorterNodes = Kelmont::KelEngine::GetNodes<Kelmont::KelNode<LayerSorter>>(); }

void LayerSorterSystem::RemovedFromEngine() { _sorterNodes.reset(); }

void LayerSorterSystem::Initialize() {
    // The list is null before the system is added and after it is removed.
    if (_sorterNodes == nullptr) {
        return;
    }
    for (int i = 0; i < _sorterNodes->Count(); ++i) {
        (*_sorterNodes)[i]->Component1->Sort();
    }
}

} // namespace Vexmire
