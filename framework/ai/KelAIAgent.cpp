/*
 * Drives an agent through states chosen by planning. OnWake collects the senses, loads the planner
 * and builds the states; OnStart enters the default state and thinks once; after that Execute runs
 * the current state and calls Think whenever the countdown runs out. Think refills worldState,
 * asks SelectNewState for a state name and hands it to SetState, which does the switching. States
 * are identified by the name of their scene object, which equals the name of the template's root.
 * A setup failure sets _idle, which nothing here clears again.
 */
#include "framework/ai/KelAIAgent.h"

#include "framework/log/K.h"
#include "framework/utils/KelRandom.h"
#include "platform/assets/Template.h"
#include "platform/core/Time.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"

namespace Kelmont::AI {

namespace {
constexpr const char* kSender = "KelAIAgent";
} // namespace

void KelAIAgent::OnWake() {
    // The guard lives until the function returns, so it has to be a named variable; a temporary
    // would end at once. The other entry points open their own because they can also be called
    // directly.
    const KelStreamDraws draws(randomStream);
    // 1. Agents think out of step.
    _thinkInterval = KelRandom::Range(0.0f, thinkInterval);
    // 2. The senses, in component order.
    _sensors.clear();
    for (ISense* sense : GetSceneObject().GetComponents<ISense>())
        _sensors.emplace_back(sense);
    // Missing senses do not make the agent idle: it still plans, from whatever worldState holds.
    if (_sensors.empty()) {
        K::Warning("AIAgent `" + GetName() + "` have no sensors for collection conditions of the world state.", kSender, this);
    }
    // 3. and 4. The planner from the scenario.
    if (scenario == nullptr) {
        K::Assert(true, "Have no specified AI Scenario for `" + GetName() + "` object.", kSender, this);
        _idle = true;
        return;
    }
    planner.LoadScenario(*scenario);
    // 5. One state per distinct template.
    BuildStates();
}

// Makes one child object per template name. A faulty action sets _idle but the loop goes on, so
// one run reports the problems of all actions.
void KelAIAgent::BuildStates() {
    Platform::SceneObject& owner = GetSceneObject();
    for (const KelAIScenarioAction& action : scenario->actions) {
        if (action.state == nullptr) {
            K::Assert(true, "AI Scenario `" + scenario->GetName() + "` have no state for action `" + action.name + "`.", kSender, this);
            _idle = true;
            continue;
        }
        const std::string& name = action.state->Root().GetName();
        // Templates are told apart by root name alone, so two different templates with the same
        // root name share the state built first.
        if (ContainsState(name))
            continue; // actions that share a template share its state
        // The copy joins inactive, so a state's own callbacks never run before it is first current.
        Platform::SceneObject& copy = Platform::Instantiate(action.state->Root(), &owner.GetTransform(), false,
                                                            [](Platform::SceneObject& aCopy) { aCopy.SetActive(false); });
        // SetState and ContainsState search by object name, so the copy must carry exactly the
        // template's name.
        copy.SetName(name);
        KelAIState* state = copy.GetComponent<KelAIState>();
        if (state == nullptr) {
            K::Assert(true, "GameObject `" + copy.GetName() + "` do not have `KelAIState`!", kSender, this);
            Platform::Destroy(&copy);
            _idle = true;
            continue;
        }
        state->Create(owner);
        // Repeated after Create, so that the state is inactive whatever Create did to its object.
        copy.SetActive(false);
        _states.emplace_back(state);
    }
}

void KelAIAgent::OnStart() {
    const KelStreamDraws draws(randomStream);
    if (_idle)
        return;
    // Both defaults are looked for before anything is entered: a missing one leaves no state running.
    if (planner.GetDefaultAction() == nullptr) {
        K::Assert(true, "Can't find default action for `" + GetName() + "` AI Agent.", kSender, this);
        _idle = true;
    }
    // Runs even when the default action is missing, so both problems are reported in one go.
    SetDefaultGoal();
    if (_idle)
        return;
    SetDefaultState();
    if (_idle)
        return;
    Think();
}

void KelAIAgent::OnFrame() {
    if (!manualUpdate)
        Execute(Platform::Time::DeltaTime(), Platform::Time::TimeScale());
}

// The state is fetched once, so one that switches states inside its Execute does not make the new
// state run in the same tick.
void KelAIAgent::Execute(float aDeltaTime, float aTimeScale) {
    const KelStreamDraws draws(randomStream);
    if (_idle)
        return;
    // Without a current state (after a failed lookup) only the countdown runs.
    if (KelAIState* state = _currentState.Get())
        state->Execute(aDeltaTime, aTimeScale);
    _thinkInterval -= aDeltaTime;
    // With an interval of 0.1 and ticks of 0.04 the countdown goes 0.06, 0.02, -0.02, so the third
    // tick thinks. The overshoot is dropped, and a long tick still gives a single think. With an
    // interval of 0, each tick of positive length thinks.
    if (_thinkInterval < 0.0f) {
        _thinkInterval = thinkInterval;
        Think();
    }
}

// Does not touch the countdown, so the random offset from OnWake outlives the think made in
// OnStart. The senses come first because both IsFinished and the plan read the world they fill.
void KelAIAgent::Think() {
    const KelStreamDraws draws(randomStream);
    if (_idle)
        return;
    // 1. The senses refill the world; atoms no sense sets keep their value.
    for (const Platform::Ref<ISense>& ref : _sensors) {
        if (ISense* sense = ref.Get())
            sense->CollectConditions(*this, worldState);
    }
    // 2.
    KelAIState* current = _currentState.Get();
    // Recovers from a SetState that found no state; planning resumes with the next think.
    if (current == nullptr) {
        SetDefaultState();
        return;
    }
    // 3. A finished state is left, and entered again when the plan names it again.
    if (current->IsFinished(*this, worldState)) {
        SetState(SelectNewState(worldState), true);
        return;
    }
    // 4. A state that may not be interrupted keeps running unplanned.
    if (!current->AllowInterrupting())
        return;
    // 5.
    SetState(SelectNewState(worldState), false);
}

std::string KelAIAgent::DefaultStateName() {
    const KelAIAction* action = planner.GetDefaultAction();
    return action != nullptr && action->state != nullptr ? action->state->Root().GetName() : std::string();
}

std::string KelAIAgent::SelectNewState(KelAICondition& aWorldState) {
    // 1.
    std::string fallback = DefaultStateName();
    if (_currentGoal == nullptr) {
        // Nothing to aim at (a goal name the planner lacks): no search.
        currentPlan.Reset();
        // Reset empties the action list but keeps the flag, so a success from an earlier search
        // has to be cleared by hand.
        currentPlan.isSuccess = false;
        return fallback;
    }
    // 2.
    planner.MakePlan(currentPlan, aWorldState, *_currentGoal);
    // 3.
    if (!currentPlan.isSuccess && currentPlan.Count() == 0)
        return fallback;
    // 4. Partial plans too; an empty successful plan names no action.
    const KelAIAction* action = planner.FindAction(currentPlan[0]);
    if (action == nullptr || action->state == nullptr)
        return fallback;
    return action->state->Root().GetName();
}

void KelAIAgent::SetState(const std::string& aStateName, bool aForce) {
    const KelStreamDraws draws(randomStream);
    if (_idle)
        return;
    // 1.
    if (KelAIState* current = _currentState.Get()) {
        if (!aForce && current->GetSceneObject().GetName() == aStateName)
            return;
        // Exit runs while the object is still active and the state is still current; only then is
        // it switched off and forgotten. If the name is not found below, the agent is left without
        // a state until the next think enters the default one.
        current->Exit();
        current->GetSceneObject().SetActive(false);
        _currentState.Reset();
    }
    // 2.
    for (const Platform::Ref<KelAIState>& ref : _states) {
        KelAIState* state = ref.Get();
        if (state == nullptr || state->GetSceneObject().GetName() != aStateName)
            continue;
        // Made current before activation and Enter, so code called from either already sees it
        // through State().
        _currentState = state;
        state->GetSceneObject().SetActive(true);
        state->Reset();
        state->Enter();
        return;
    }
    // 3.
    K::Warning("Can't find state `" + aStateName + "` for `" + GetName() + "` AI Agent.", kSender, this);
}

void KelAIAgent::SetDefaultState() {
    if (_idle)
        return;
    const KelAIAction* action = planner.GetDefaultAction();
    if (action == nullptr) {
        K::Assert(true, "Can't find default action for `" + GetName() + "` AI Agent.", kSender, this);
        _idle = true;
        return;
    }
    if (action->state == nullptr) {
        _idle = true; // reported when the states were built
        return;
    }
    SetState(action->state->Root().GetName(), true);
}

void KelAIAgent::SetDefaultGoal() {
    _currentGoal = planner.GetDefaultGoal();
    if (_currentGoal == nullptr) {
        K::Assert(true, "Can't find default goal for `" + GetName() + "` AI Agent.", kSender, this);
        _idle = true;
    }
}

// Takes effect at the next planning think; the running state is not interrupted here. An unknown
// name clears the goal, after which SelectNewState returns the default state.
void KelAIAgent::SetGoal(const std::string& aGoalName) {
    const KelStreamDraws draws(randomStream);
    _currentGoal = planner.FindGoal(aGoalName);
    if (_currentGoal == nullptr)
        K::Warning("Can't find goal `" + aGoalName + "` for `" + GetName() + "` AI Agent.", kSender, this);
}

bool KelAIAgent::ContainsState(const std::string& aName) const {
    for (const Platform::Ref<KelAIState>& ref : _states) {
        if (const KelAIState* state = ref.Get(); state != nullptr && state->GetSceneObject().GetName() == aName)
            return true;
    }
    return false;
}

// Registers the settings only; the planner, the world state and the plan are filled at run time.
void KelAIAgent::Describe(Platform::TypeBuilder<KelAIAgent>& aType) {
    aType.Name("KelAIAgent");
    aType.Base<Platform::SceneComponent>();
    aType.Field("manualUpdate", &KelAIAgent::manualUpdate).Serialized();
    aType.Field("thinkInterval", &KelAIAgent::thinkInterval).Serialized();
    aType.Field("scenario", &KelAIAgent::scenario).Serialized();
    aType.Field("randomStream", &KelAIAgent::randomStream).Serialized();
}

} // namespace Kelmont::AI

PLATFORM_REGISTER_TYPE(Kelmont::AI::KelAIAgent)
