// `vexmire --check-data`: a creature's senses write world-state atoms by number and its actions
// reach them by name, which meet only when its scenario's conditions begin with the senses' names
// in order (a zombie's the first 14, a turret's the first 16).
#include <string>

#include "framework/ai/KelAIAgent.h"
#include "framework/log/K.h"
#include "game/creatures/CreatureScenario.h"
#include "game/creatures/CreatureSense.h"
#include "platform/assets/DataCheck.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {
namespace {

constexpr int kZombieAtoms = 14;
constexpr int kTurretAtoms = 16;

// The number of leading atoms the object's sense writes; 0 for an object without such a sense.
int WrittenAtoms(const Platform::SceneObject& aObject) {
    for (const auto& component : aObject.Components()) {
        if (dynamic_cast<const TurretSense*>(component.get()) != nullptr)
            return kTurretAtoms;
        if (dynamic_cast<const ZombieSense*>(component.get()) != nullptr)
            return kZombieAtoms;
    }
    return 0;
}

void CheckCreatureScenario(const std::string& aFile, const Platform::SceneObject& aObject) {
    const auto* agent = aObject.GetComponent<Kelmont::AI::KelAIAgent>();
    const int atoms = WrittenAtoms(aObject);
    if (agent == nullptr || agent->scenario == nullptr || atoms == 0)
        return;
    const Kelmont::AI::KelAIScenarioCondition& conditions = agent->scenario->conditions;
    for (int i = 0; i < atoms; ++i) {
        const std::string expected = ZombieScenarioTo::String(i);
        const std::string* found = conditions[i];
        if (found != nullptr && *found == expected)
            continue;
        Kelmont::K::Warning("`" + aFile + "`, object `" + aObject.GetName() + "`: scenario `" + agent->scenario->GetName() + "` has `" +
                                (found != nullptr ? *found : std::string("nothing")) + "` as condition " + std::to_string(i) +
                                " where its sense writes `" + expected + "`",
                            "DataCheck");
        return; // one report a creature
    }
}

[[maybe_unused]] const bool kRegistered = [] {
    Platform::DataCheck::RegisterObjectCheck(CheckCreatureScenario);
    return true;
}();

} // namespace
} // namespace Vexmire
