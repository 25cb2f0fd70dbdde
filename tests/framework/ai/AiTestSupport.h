#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/ai/ISense.h"
#include "framework/ai/KelAIAgent.h"
#include "framework/ai/KelAIScenario.h"
#include "framework/ai/KelAIState.h"
#include "platform/assets/Template.h"
#include "platform/scene/SceneObject.h"

namespace AiTests {

/// What the states and senses did, in order ("Idle:Enter", "Sense" ...).
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

/// An action state that writes its hooks to the journal; `finishOnExecute` is copied from its template.
class TraceState : public Kelmont::AI::KelAIState {
public:
    bool finishOnExecute = false;

    void Create(Platform::SceneObject& aOwner) override { Journal().push_back(GetName() + ":Create:" + aOwner.GetName()); }
    // Reset runs before Enter: an entered state is never finished.
    void Enter() override { Journal().push_back(GetName() + (_isFinished ? ":Enter(finished)" : ":Enter")); }
    void Execute(float aDeltaTime, float aTimeScale) override {
        (void)aDeltaTime;
        (void)aTimeScale;
        Journal().push_back(GetName() + ":Execute");
        if (finishOnExecute)
            Finish();
    }
    void Exit() override { Journal().push_back(GetName() + ":Exit"); }

    static void Describe(Platform::TypeBuilder<TraceState>& aType) {
        aType.Base<Kelmont::AI::KelAIState>();
        aType.Field("finishOnExecute", &TraceState::finishOnExecute).Serialized();
    }
};

/// A sense that writes the atoms it is given at every think.
class TraceSense : public Platform::SceneComponent, public Kelmont::AI::ISense {
public:
    std::vector<std::pair<std::string, bool>> atoms;

    void CollectConditions(Kelmont::AI::KelAIAgent& aAgent, Kelmont::AI::KelAICondition& aWorldState) override {
        Journal().push_back("Sense");
        aWorldState.BeginUpdate(aAgent.planner);
        for (const auto& [name, value] : atoms)
            aWorldState.Set(name, value);
        aWorldState.EndUpdate();
    }

    static void Describe(Platform::TypeBuilder<TraceSense>& aType) { aType.Base<Platform::SceneComponent>(); }
};

using Items = std::vector<Kelmont::AI::KelAIScenarioItem>;

inline Kelmont::AI::KelAIScenarioAction Action(std::string aName, std::shared_ptr<Platform::Template> aState = nullptr, int aCost = 1,
                                               Items aPre = {}, Items aPost = {}, bool aIsDefault = false) {
    Kelmont::AI::KelAIScenarioAction action;
    action.name = std::move(aName);
    action.state = std::move(aState);
    action.cost = aCost;
    action.pre = std::move(aPre);
    action.post = std::move(aPost);
    action.isDefault = aIsDefault;
    return action;
}

inline Kelmont::AI::KelAIScenarioGoal Goal(std::string aName, Items aConditions = {}, bool aIsDefault = false) {
    Kelmont::AI::KelAIScenarioGoal goal;
    goal.name = std::move(aName);
    goal.conditions = std::move(aConditions);
    goal.isDefault = aIsDefault;
    return goal;
}

/// A template whose root, named aName, holds a TraceState.
inline std::shared_ptr<Platform::Template> StateTemplate(const std::string& aName, const std::function<void(TraceState&)>& aSetup = {}) {
    std::unique_ptr<Platform::SceneObject> root = Platform::SceneObject::CreateDetached(aName);
    TraceState& state = root->AddComponent<TraceState>();
    if (aSetup)
        aSetup(state);
    return std::make_shared<Platform::Template>(std::move(root));
}

/// "see" (0) and "done" (1); Idle (default, no conditions), Chase (see -> done, cost 1) and Rush
/// (see -> done, cost 5) sharing Chase's template; the default goal Win wants done.
inline std::shared_ptr<Kelmont::AI::KelAIScenario> ChaseScenario(std::shared_ptr<Platform::Template> aIdle,
                                                                 std::shared_ptr<Platform::Template> aChase) {
    using namespace Kelmont::AI;
    auto scenario = std::make_shared<KelAIScenario>();
    scenario->SetName("chase_scenario");
    scenario->AddCondition("see");
    scenario->AddCondition("done");
    scenario->actions.push_back(Action("Idle", std::move(aIdle), 1, {}, {}, true));
    scenario->actions.push_back(Action("Chase", aChase, 1, {{0, true}}, {{1, true}}));
    scenario->actions.push_back(Action("Rush", aChase, 5, {{0, true}}, {{1, true}}));
    scenario->goals.push_back(Goal("Win", {{1, true}}, true));
    return scenario;
}

} // namespace AiTests
