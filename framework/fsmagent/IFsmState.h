#pragma once
#include <string>

namespace Platform {
class SceneObject;
}

namespace Kelmont::Fsm {

/// A state held by a `KelFsmAgent`: a built-in state or a `KelFsmState` scene component.
class IFsmState {
public:
    virtual ~IFsmState() = default;

    [[nodiscard]] virtual const std::string& Name() const = 0;
    /// The state's scene object, or nullptr for the built-in states.
    [[nodiscard]] virtual Platform::SceneObject* GameObject() const = 0;
    /// While false, the agent does not leave the state through its own transitions.
    [[nodiscard]] virtual bool IsFinished() const = 0;

    /// Called once when the agent builds the state; aOwner is the agent's object.
    virtual void Create(Platform::SceneObject& aOwner) = 0;
    virtual void Enter() = 0;
    virtual void Execute() = 0;
    virtual void Exit() = 0;
};

} // namespace Kelmont::Fsm
