#pragma once
#include <string>

#include "framework/fsmagent/IFsmState.h"
#include "platform/scene/SceneComponent.h"
#include "platform/scene/SceneObject.h"

namespace Kelmont::Fsm {

/// Base of the custom states of a property-driven machine. The agent builds one copy of the
/// state's template under its own object and keeps it active only while it is current. A state
/// holds the agent (its own transitions are not tried) while `IsFinished` is false.
class KelFsmState : public Platform::SceneComponent, public IFsmState {
public:
    [[nodiscard]] const std::string& Name() const override { return GetSceneObject().GetName(); }
    [[nodiscard]] Platform::SceneObject* GameObject() const override { return &GetSceneObject(); }
    [[nodiscard]] bool IsFinished() const override { return _isFinished; }
    KelFsmState& SetIsFinished(bool aFinished) {
        _isFinished = aFinished;
        return *this;
    }

    void Create(Platform::SceneObject& aOwner) override { (void)aOwner; }
    void Enter() override {}
    void Execute() override {}
    void Exit() override {}

    static void Describe(Platform::TypeBuilder<KelFsmState>& aType) {
        aType.Name("KelFsmState");
        aType.Base<Platform::SceneComponent>();
    }

private:
    bool _isFinished = true;
};

} // namespace Kelmont::Fsm
