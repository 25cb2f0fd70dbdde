#pragma once
#include <string>

#include "framework/ai/KelAIState.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"

namespace Kelmont::AI {
class KelAIAgent;
}

namespace Vexmire {

class CharacterSense;
class CreatureAnimation;

/// How close a facing must be to +1 or -1 to count as that side.
inline constexpr float kFacingEpsilon = 0.00001f;

/// The base of the creature actions that read or write world-state atoms by name. Names reach
/// the atoms through the agent's planner, so a name it does not know yet becomes a new atom.
class AiStateBase : public Kelmont::AI::KelAIState {
public:
    void Create(Platform::SceneObject& aOwner) override;

    /// The atom's value in the agent's world state (false without an agent).
    [[nodiscard]] bool HasCondition(const std::string& aCondition) const;
    void SetCondition(const std::string& aCondition, bool aValue);
    [[nodiscard]] Kelmont::AI::KelAIAgent* Agent() const { return _agent.Get(); }

    static void Describe(Platform::TypeBuilder<AiStateBase>& aType) { aType.Base<Kelmont::AI::KelAIState>(); }

protected:
    Platform::Ref<Kelmont::AI::KelAIAgent> _agent;
};

/// Whether the contact on the side the animation faces is touched: `Right` facing +1, `Left`
/// facing -1, none for any other direction. The move actions end there.
[[nodiscard]] bool TouchesOnFacingSide(const CreatureAnimation& aAnimation, const CharacterSense& aSense);

} // namespace Vexmire
