#pragma once
#include "platform/scene/SceneComponent.h"

namespace Kelmont::Ab {

/// The base component of a decision's template object: the remote configuration copies one per
/// decision entry and hands out the selected copy's component.
class RemoteDecision : public Platform::SceneComponent {
public:
    /// What the decision does once chosen; nothing in the base.
    virtual void Execute() {}

    static void Describe(Platform::TypeBuilder<RemoteDecision>& aType) { aType.Base<Platform::SceneComponent>(); }
};

/// The first of the two test decisions: logs "Decision 1".
class RemoteTest1 : public RemoteDecision {
public:
    void Execute() override;
    static void Describe(Platform::TypeBuilder<RemoteTest1>& aType) { aType.Base<RemoteDecision>(); }
};

/// The second test decision: logs "Decision 2".
class RemoteTest2 : public RemoteDecision {
public:
    void Execute() override;
    static void Describe(Platform::TypeBuilder<RemoteTest2>& aType) { aType.Base<RemoteDecision>(); }
};

} // namespace Kelmont::Ab
