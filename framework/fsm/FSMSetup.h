#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/fsm/StateID.h"
#include "platform/assets/Asset.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Vec2.h"

namespace Platform {
class Template;
}

namespace Kelmont::FSM {

/// The states and allowed switches of a state-ID machine. A data asset:
/// {"type": "FSMSetup", "fields": {"states": [...], "transitions": [...]}}.
class FSMSetup : public Platform::Asset {
public:
    struct StateData {
        Platform::Vec2 position;                    // place in the authoring graph; no effect at run time
        std::shared_ptr<Platform::Template> prefab; // the state's template; its root carries an FSMState
        StateID state = StateID::NullStateID;       // the ID the state gets
        bool isDefault = false;                     // the state the machine starts in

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
