#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/ai/ISense.h"
#include "framework/ai/KelAICondition.h"
#include "framework/ai/KelAIPlan.h"
#include "framework/ai/KelAIPlanner.h"
#include "framework/ai/KelAIScenario.h"
#include "framework/ai/KelAIState.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Kelmont::AI {

/// The component that gives a scene object a mind. On wake it loads its planner from `scenario`
/// and builds one inactive child per distinct state template of the scenario's actions; on start
/// it enters the default action's state, takes the default goal and thinks. Every tick runs the
/// current state and counts down to the next think. A think lets the senses (the `ISense`
/// components on the object) refill `worldState`, and when the current state is finished or may
/// be interrupted, plans to the goal and switches to the state of the plan's first action.
///
/// Without a scenario, a state template, a `KelAIState` on a template, a default action or a
/// default goal the agent reports it and stays idle: it neither ticks nor thinks.
class KelAIAgent : public Platform::SceneComponent {
public:
    bool manualUpdate = false;  // when set, a system calls Execute instead of the agent's own frame
    float thinkInterval = 0.1f; // seconds between thinks, >= 0
    std::string randomStream;   // the stream its draws come from (`Platform::Random::Stream`); empty: the shared one
    std::shared_ptr<KelAIScenario> scenario;
    KelAIPlanner planner;
    KelAICondition worldState; // filled by the senses and written by states; never cleared
    KelAIPlan currentPlan;     // refilled by every plan search

    /// The goal plans aim at; nullptr when none.
    [[nodiscard]] KelAICondition* Goal() const { return _currentGoal; }
    /// The running state; nullptr when none.
    [[nodiscard]] KelAIState* State() const { return _currentState.Get(); }
    /// The built states, one per distinct template, in scenario order.
    [[nodiscard]] const std::vector<Platform::Ref<KelAIState>>& States() const { return _states; }
    /// True when the setup is incomplete and the agent does nothing.
    [[nodiscard]] bool IsIdle() const { return _idle; }

    /// One tick: the current state's Execute, then the think countdown.
    void Execute(float aDeltaTime, float aTimeScale);
    void Think();
    /// Plans from aWorldState to the goal and gives the state name of the plan's first action, or
    /// the default action's state name when there is no such action.
    std::string SelectNewState(KelAICondition& aWorldState);
    /// Leaves the current state and enters the state of that name; without aForce nothing happens
    /// when that state is the current one.
    void SetState(const std::string& aStateName, bool aForce);
    void SetDefaultState();
    void SetDefaultGoal();
    /// The goal of that name becomes current; none (with a warning) when the planner lacks it.
    void SetGoal(const std::string& aGoalName);
    [[nodiscard]] bool ContainsState(const std::string& aName) const;

    void OnWake() override;
    void OnStart() override;
    void OnFrame() override;

    static void Describe(Platform::TypeBuilder<KelAIAgent>& aType);

private:
    void BuildStates();
    [[nodiscard]] std::string DefaultStateName();

    std::vector<Platform::Ref<KelAIState>> _states;
    Platform::Ref<KelAIState> _currentState;
    KelAICondition* _currentGoal = nullptr;      // one of planner's goals
    std::vector<Platform::Ref<ISense>> _sensors; // components of this object
    float _thinkInterval = 0.0f;                 // seconds to the next think
    bool _idle = false;
};

} // namespace Kelmont::AI
