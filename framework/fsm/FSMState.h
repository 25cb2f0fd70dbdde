#pragma once
#include "framework/fsm/StateID.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class SceneObject;
}

namespace Kelmont::FSM {

/// Base of every state of a state-ID machine (`FSMSystem`). The machine builds one copy of the
/// state's template under its own object and keeps it active only while it is the current state.
/// Every hook is empty here.
class FSMState : public Platform::SceneComponent {
public:
    StateID stateID = StateID::NullStateID; // set by the machine from its setup

    /// Called once when the machine builds the state; aOwner is the machine's object, from which
    /// the state takes the components it drives.
    virtual void Create(Platform::SceneObject& aOwner) { (void)aOwner; }
    /// The counterpart of Create, for owners that tear states down themselves; the machine never calls it.
    virtual void Destroy(Platform::SceneObject& aOwner) { (void)aOwner; }
    virtual void Enter() {}
    /// Once per frame while the state is current.
    virtual void Execute() {}
    virtual void Exit() {}

    static void Describe(Platform::TypeBuilder<FSMState>& aType);
};

} // namespace Kelmont::FSM
