#pragma once

namespace Kelmont::AI {

class KelAIAgent;
class KelAICondition;

/// A sense of an agent: a component on the agent's object that refills atoms of the world state
/// at every think. It binds the agent's planner for by-name writes (`BeginUpdate`), sets its
/// atoms and unbinds (`EndUpdate`).
class ISense {
public:
    virtual ~ISense() = default;
    virtual void CollectConditions(KelAIAgent& aAgent, KelAICondition& aWorldState) = 0;
};

} // namespace Kelmont::AI
