/*
 * Gives each creature its health and damage when its node joins the engine, scaled by the stage's
 * coefficients. The system listens to the creature node list from its own adding until its
 * removal, and takes its handler off before it releases the list.
 */
#include "game/creatures/CreatureSystem.h"

#include <cmath>

#include "framework/core/KelEngine.h"
#include "framework/core/KelNodeList.h"
#include "framework/inject/DI.h"
#include "framework/utils/KelRandom.h"
#include "game/core/nodes/CreatureNode.h"
#include "game/core/stage/StageSettings.h"
#include "game/core/stage/StageSettingsSlot.h"
#include "game/player/combat/Health.h"

namespace Vexmire {

void CreatureSystem::AddedToEngine() {
    // Done before listening, so that `Game` is filled when the first node arrives.
    if (Kelmont::DI::Injector() != nullptr)
        Kelmont::DI::Inject(this);
    _creatureNodes = Kelmont::KelEngine::GetNodes<CreatureNode>();
    _handler = _creatureNodes->EventNodeAdded.Add([this](CreatureNode* aNode) { NodeAddedHandler(aNode); });
}

void CreatureSystem::RemovedFromEngine() {
    if (_creatureNodes) {
        _creatureNodes->EventNodeAdded.Remove(_handler);
        Kelmont::KelEngine::ReleaseNodes(*_creatureNodes);
    }
    _creatureNodes.reset();
    _handler = 0;
}

// Rounds to the nearest quarter: 2.6 becomes 10.4, then 10, then 2.5. In the default rounding mode
// halves go to the even number, so 0.125 gives 0.
float CreatureSystem::Quarter(float aValue) {
    const float scaled = aValue * 4.0f;
    return std::nearbyint(scaled) / 4.0f;
}

void CreatureSystem::Scale(Health& aHealth, float aHealthCoef, float aDamageCoef) {
    const float lo = Quarter(aHealth.maxHealthRange.x * aHealthCoef);
    const float hi = Quarter(aHealth.maxHealthRange.y * aHealthCoef);
    // The ends are rounded before the draw. Value and total get the same number, so the creature
    // starts at full health.
    const float health = Health::GetHealthFromRange({lo, hi});
    aHealth.SetValue(health);
    aHealth.SetTotal(health);
    // From the authored damage, so a pooled creature coming back is not scaled twice.
    aHealth.ResetMelee();
    aHealth.damage = Quarter(aHealth.damage * aDamageCoef);
}

void CreatureSystem::NodeAddedHandler(CreatureNode* aNode) {
    if (aNode == nullptr || aNode->Health == nullptr)
        return;
    // Must live until `Scale` returns, since the health is drawn there.
    const Kelmont::KelStreamDraws draws(kRandomStream);
    // A level may have no settings object; then the creature keeps its designed scale.
    const StageSettings* settings = Game != nullptr ? Game->Get() : nullptr;
    const float healthCoef = settings != nullptr ? settings->healthCoef : 1.0f;
    const float damageCoef = settings != nullptr ? settings->damageCoef : 1.0f;
    Scale(*aNode->Health, healthCoef, damageCoef);
}

void CreatureSystem::Describe(Platform::TypeBuilder<CreatureSystem>& aType) { aType.Field("Game", &CreatureSystem::Game).Inject(); }

} // namespace Vexmire
