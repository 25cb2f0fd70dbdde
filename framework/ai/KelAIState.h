#pragma once
#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class SceneObject;
}

namespace Kelmont::AI {

class KelAIAgent;
class KelAICondition;

/// Base of an agent's action states. The agent builds one copy of each state template under its
/// own object and keeps it active only while it is the current state: `Reset` and `Enter` on
/// switching in, `Execute` every tick, `Exit` on switching out. A state that calls `Finish` is
/// left (or entered again) at the next think; one that does not allow interrupting is replaced
/// only when it finishes.
class KelAIState : public Platform::SceneComponent {
public:
    [[nodiscard]] virtual bool AllowInterrupting() const { return _allowInterrupting; }
    virtual void AllowInterrupting(bool aValue) { _allowInterrupting = aValue; }
    /// Called once when the agent builds the state; aOwner is the agent's object.
    virtual void Create(Platform::SceneObject& aOwner) { (void)aOwner; }
    /// The counterpart of Create for owners that tear states down themselves; the agent never calls it.
    virtual void Destroy(Platform::SceneObject& aOwner) { (void)aOwner; }
    virtual void Enter() {}
    /// One tick; aDeltaTime in seconds of game time.
    virtual void Execute(float aDeltaTime, float aTimeScale) {
        (void)aDeltaTime;
        (void)aTimeScale;
    }
    virtual void Exit() {}
    /// Finished by `Finish`, or interrupted by one of `Interruptions` being true.
    [[nodiscard]] virtual bool IsFinished(KelAIAgent& aAgent, KelAICondition& aWorldState);

    void Finish() { _isFinished = true; }
    void Reset() { _isFinished = false; }
    /// True when one of the interruption atoms is true in aWorldState. A name the agent's planner
    /// does not know yet becomes an atom.
    [[nodiscard]] bool OverlapInterrupts(KelAIAgent& aAgent, KelAICondition& aWorldState) const;
    /// Atom names that end the state when one turns true.
    [[nodiscard]] const std::vector<std::string>& Interruptions() const { return _interruptions; }

    static void Describe(Platform::TypeBuilder<KelAIState>& aType);

protected:
    bool _isFinished = false;
    bool _allowInterrupting = true;
    std::vector<std::string> _interruptions;
};

} // namespace Kelmont::AI
