#pragma once
#include <string>

#include "framework/fsmagent/IFsmState.h"

namespace Kelmont::Fsm {

class KelFsmAgent;

/// Base of the built-in states: no scene object, always finished, empty hooks.
class KelFsmBuiltinState : public IFsmState {
public:
    explicit KelFsmBuiltinState(std::string aName) : _name(std::move(aName)) {}

    [[nodiscard]] const std::string& Name() const override { return _name; }
    [[nodiscard]] Platform::SceneObject* GameObject() const override { return nullptr; }
    [[nodiscard]] bool IsFinished() const override { return true; }
    void Create(Platform::SceneObject& aOwner) override { (void)aOwner; }
    void Enter() override {}
    void Execute() override {}
    void Exit() override {}

private:
    std::string _name;
};

/// Where an agent starts; its transitions without conditions lead to the first real state.
class EnterState final : public KelFsmBuiltinState {
public:
    EnterState() : KelFsmBuiltinState("Enter") {}
};

/// An ordinary target that logs "Exit State" when entered.
class ExitState final : public KelFsmBuiltinState {
public:
    explicit ExitState(KelFsmAgent& aAgent) : KelFsmBuiltinState("Exit"), _agent(&aAgent) {}
    void Enter() override;

private:
    KelFsmAgent* _agent;
};

/// Its transitions are tried every frame, whatever the current state.
class AnyState final : public KelFsmBuiltinState {
public:
    AnyState() : KelFsmBuiltinState("AnyState") {}
};

} // namespace Kelmont::Fsm
