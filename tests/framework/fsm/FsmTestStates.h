#pragma once
#include <string>
#include <vector>

#include "framework/fsm/FSMState.h"
#include "platform/scene/SceneObject.h"

namespace FsmTests {

/// What the states did, in order ("Idle:Enter", "Walk:Exit" ...).
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

/// A state of the state-ID machine that writes its hooks to the journal.
class RecordingState : public Kelmont::FSM::FSMState {
public:
    Platform::SceneObject* owner = nullptr;
    void Create(Platform::SceneObject& aOwner) override {
        owner = &aOwner;
        Journal().push_back(GetName() + ":Create");
    }
    void Enter() override { Journal().push_back(GetName() + ":Enter"); }
    void Execute() override { Journal().push_back(GetName() + ":Execute"); }
    void Exit() override { Journal().push_back(GetName() + ":Exit"); }

    static void Describe(Platform::TypeBuilder<RecordingState>& aType) { aType.Base<Kelmont::FSM::FSMState>(); }
};

/// A plain component, for templates that lack a state.
class NotAState : public Platform::SceneComponent {
public:
    static void Describe(Platform::TypeBuilder<NotAState>& aType) { aType.Base<Platform::SceneComponent>(); }
};

} // namespace FsmTests
