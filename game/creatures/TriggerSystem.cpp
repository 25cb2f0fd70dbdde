/*
 * Fetches the trigger nodes on joining the engine and passes each engine initialise and
 * deinitialise on to their triggers.
 */
#include "game/creatures/TriggerSystem.h"

#include "framework/core/KelEngine.h"

namespace Vexmire {

void TriggerSystem::AddedToEngine() { _triggerNodes = Kelmont::KelEngine::GetNodes<TriggerNode>(); }

void TriggerSystem::RemovedFromEngine() { _triggerNodes.reset(); }

void TriggerSystem::Initialize() {
    if (_triggerNodes == nullptr)
        return;
    // An empty list starts at -1, so the loop does not run.
    for (int i = _triggerNodes->Count() - 1; i >= 0; --i) {
        (*_triggerNodes)[i]->Component1->Initialize();
    }
}

void TriggerSystem::Deinitialize() {
    if (_triggerNodes == nullptr)
        return;
    for (int i = _triggerNodes->Count() - 1; i >= 0; --i) {
        (*_triggerNodes)[i]->Component1->Deinitialize();
    }
}

} // namespace Vexmire
