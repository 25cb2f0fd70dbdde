/*
 * Registers the state base class with the platform's type system, with its ID as a serialized
 * field.
 */
#include "framework/fsm/FSMState.h"

namespace Kelmont::FSM {

void FSMState::Describe(Platform::TypeBuilder<FSMState>& aType) {
    aType.Name("FSMState");
    aType.Base<Platform::SceneComponent>();
    aType.Field("stateID", &FSMState::stateID).Serialized();
}

} // namespace Kelmont::FSM

PLATFORM_REGISTER_TYPE(Kelmont::FSM::FSMState)
