/*
 * Decides when an action state counts as over: either it was finished, or one of its interruption
 * atoms is true in the given world.
 */
#include "framework/ai/KelAIState.h"

#include "framework/ai/KelAIAgent.h"

namespace Kelmont::AI {

bool KelAIState::IsFinished(KelAIAgent& aAgent, KelAICondition& aWorldState) {
    // A finished state skips the interruption test, so its names add no atoms to the planner on
    // that call. `_allowInterrupting` plays no part here.
    return _isFinished || OverlapInterrupts(aAgent, aWorldState);
}

bool KelAIState::OverlapInterrupts(KelAIAgent& aAgent, KelAICondition& aWorldState) const {
    for (const std::string& name : _interruptions) {
        if (aWorldState.GetValue(aAgent.planner.GetAtomIndex(name)))
            return true;
    }
    return false;
}

void KelAIState::Describe(Platform::TypeBuilder<KelAIState>& aType) {
    aType.Name("KelAIState");
    aType.Base<Platform::SceneComponent>();
    aType.Field("allowInterrupting", &KelAIState::_allowInterrupting).Serialized();
    aType.Field("interruptions", &KelAIState::_interruptions).Serialized();
}

} // namespace Kelmont::AI

PLATFORM_REGISTER_TYPE(Kelmont::AI::KelAIState)
