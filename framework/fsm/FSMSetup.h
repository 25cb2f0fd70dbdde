#pragma once
#include <string>
#include <vector>

#include "framework/fsm/StateID.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Vec2.h"

namespace Platform {
class SceneObject;
}

namespace Kelmont::FSM {

/// The states and allowed switches of a state-ID machine. A data asset:
/// {"type": "FSMSetup", "fields": {"states": [...], "transitions": [...]}}.
class FSMSetup : public Platform::Object {
public:
    struct StateData {
        Platform::Vec2 position;                      // place in the authoring graph; no effect at run time
        Platform::SceneObject* prefab = nullptr;          // the state's template; carries an FSMState
        StateID state = StateID::NullStateID;          // the ID the state gets
        bool isDefault = false;                        // the state the machine starts in

        static void Describe(Platform::TypeBuilder<StateData>& aType);
    };

    struct TransitionData {
        StateID from = StateID::NullStateID;
        StateID to = StateID::NullStateID;

        static void Describe(Platform::TypeBuilder<TransitionData>& aType);
    };

    std::vector<StateData> states;
    std::vector<TransitionData> transitions;

    static void Describe(Platform::TypeBuilder<FSMSetup>& aType);
};

} // namespace Kelmont::FSM
