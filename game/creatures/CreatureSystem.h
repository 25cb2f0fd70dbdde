#pragma once
#include <memory>

#include "framework/core/ISystem.h"
#include "framework/core/KelEvent.h"
#include "platform/core/TypeInfo.h"

namespace Kelmont {
template <class T>
class KelNodeList;
}

namespace Vexmire {

class CreatureNode;
class Health;
class StageSettingsSlot;

/// Scales each creature's health and damage by the level's coefficients (`StageSettings`) as it
/// enters the engine, in quarter steps. A pooled creature coming back is scaled again from its
/// `maxHealthRange`. Without settings both coefficients are 1. Monsters keep their values.
class CreatureSystem : public Kelmont::ISystem {
public:
    static constexpr const char* kRandomStream = "Creatures"; // the scaling's draws come from here
    static constexpr int kPriority = 140;                     // in the Gameplay scenario

    std::shared_ptr<StageSettingsSlot> Game; // injected: the current level's settings

    void AddedToEngine() override;
    void RemovedFromEngine() override;

    /// v rounded to the nearest quarter: v × 4 in single precision, halves to the even neighbour.
    [[nodiscard]] static float Quarter(float aValue);
    /// Draws the health from the scaled range and scales the melee damage.
    static void Scale(Health& aHealth, float aHealthCoef, float aDamageCoef);

    static void Describe(Platform::TypeBuilder<CreatureSystem>& aType);

private:
    void NodeAddedHandler(CreatureNode* aNode);

    std::shared_ptr<Kelmont::KelNodeList<CreatureNode>> _creatureNodes;
    Kelmont::KelEvent<CreatureNode*>::HandlerId _handler = 0;
};

} // namespace Vexmire
