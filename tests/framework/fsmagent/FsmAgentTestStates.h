#pragma once
#include "framework/fsmagent/KelFsmState.h"
#include "platform/scene/SceneObject.h"
#include "tests/framework/fsm/FsmTestStates.h"

namespace FsmTests {

/// A custom state of the property machine that writes its hooks to the journal; `finishedOnEnter`
/// is copied from the template.
class RecordingFsmState : public Kelmont::Fsm::KelFsmState {
public:
    bool finishedOnEnter = true;
    void Create(Platform::SceneObject& aOwner) override { Journal().push_back(Name() + ":Create:" + aOwner.GetName()); }
    void Enter() override {
        SetIsFinished(finishedOnEnter);
        Journal().push_back(Name() + ":Enter");
    }
    void Execute() override { Journal().push_back(Name() + ":Execute"); }
    void Exit() override { Journal().push_back(Name() + ":Exit"); }

    static void Describe(Platform::TypeBuilder<RecordingFsmState>& aType) {
        aType.Base<Kelmont::Fsm::KelFsmState>();
        aType.Field("finishedOnEnter", &RecordingFsmState::finishedOnEnter).Serialized();
    }
};

} // namespace FsmTests
