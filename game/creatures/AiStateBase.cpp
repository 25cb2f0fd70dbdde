/*
 * Lets actions read and write named conditions in the world state of the agent on their own
 * object. Create must run first, as it finds the agent that both accessors go through.
 */
#include "game/creatures/AiStateBase.h"

#include "framework/ai/KelAIAgent.h"
#include "framework/utils/KelMath.h"
#include "game/creatures/CreatureAnimation.h"
#include "game/player/body/CharacterSense.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

void AiStateBase::Create(Platform::SceneObject& aOwner) { _agent = aOwner.GetComponent<Kelmont::AI::KelAIAgent>(); }

bool AiStateBase::HasCondition(const std::string& aCondition) const {
    Kelmont::AI::KelAIAgent* agent = _agent.Get();
    // The planner is passed along because it maps the name to its place in the world state.
    return agent != nullptr && agent->worldState.Has(agent->planner, aCondition);
}

void AiStateBase::SetCondition(const std::string& aCondition, bool aValue) {
    // Without an agent the write is dropped silently.
    if (Kelmont::AI::KelAIAgent* agent = _agent.Get())
        agent->worldState.Set(agent->planner, aCondition, aValue);
}

bool TouchesOnFacingSide(const CreatureAnimation& aAnimation, const CharacterSense& aSense) {
    if (Kelmont::KelMath::Equal(aAnimation.Direction(), 1.0f, kFacingEpsilon))
        return aSense.touchState.Right.IsTouched();
    if (Kelmont::KelMath::Equal(aAnimation.Direction(), -1.0f, kFacingEpsilon))
        return aSense.touchState.Left.IsTouched();
    // Reached when the direction is near neither side: at 0.5, say, a touch on the left or right
    // counts for nothing.
    return false;
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::AiStateBase)
