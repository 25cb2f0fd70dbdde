/*
 * Describes the setup asset and its two nested records to the platform's type system, so that a
 * machine's states and transitions can come from data. Each record registers its own fields, and
 * the asset refers to the records through its two lists.
 */
#include "framework/fsm/FSMSetup.h"

#include "platform/assets/Template.h"

namespace Kelmont::FSM {

void FSMSetup::StateData::Describe(Platform::TypeBuilder<StateData>& aType) {
    aType.Name("FSMSetup.StateData");
    aType.Field("position", &StateData::position).Serialized();
    aType.Field("prefab", &StateData::prefab).Serialized();
    aType.Field("state", &StateData::state).Serialized();
    aType.Field("isDefault", &StateData::isDefault).Serialized();
}

void FSMSetup::TransitionData::Describe(Platform::TypeBuilder<TransitionData>& aType) {
    aType.Name("FSMSetup.TransitionData");
    aType.Field("from", &TransitionData::from).Serialized();
    aType.Field("to", &TransitionData::to).Serialized();
}

void FSMSetup::Describe(Platform::TypeBuilder<FSMSetup>& aType) {
    aType.Name("FSMSetup");
    aType.Base<Platform::Asset>();
    // These strings are the keys used in the data asset, so a renamed key no longer matches
    // existing data.
    aType.Field("states", &FSMSetup::states).Serialized();
    aType.Field("transitions", &FSMSetup::transitions).Serialized();
}

} // namespace Kelmont::FSM

PLATFORM_REGISTER_TYPE(Kelmont::FSM::FSMSetup)
