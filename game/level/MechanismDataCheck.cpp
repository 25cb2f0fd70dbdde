// `vexmire --check-data`: a button, door or light needs one `states` entry for every state it can
// reach, and a button or door an `ActionList` on its object, since both fire one.
#include <string>
#include <vector>

#include "framework/log/K.h"
#include "game/level/ActionList.h"
#include "game/level/InteractiveButton.h"
#include "game/level/InteractiveDoor.h"
#include "game/level/InteractiveLamps.h"
#include "game/level/LevelStateTable.h"
#include "platform/assets/DataCheck.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {
namespace {

// Walks the reachable states, not the table, so each gap gets its own warning: a door with entries
// for just Open and Closed is warned about twice, for Opened and for Close. Extra or duplicate
// entries pass unnoticed.
template <class TEntry, class TState>
void CheckStates(const std::string& aFile, const Platform::SceneObject& aObject, const char* aClass, const std::vector<TEntry>& aStates,
                 std::initializer_list<TState> aReachable) {
    for (TState state : aReachable) {
        if (StateTable::IndexOf(aStates, state) < 0) {
            Kelmont::K::Warning("`" + aFile + "`, object `" + aObject.GetName() + "`: its " + aClass + " has no entry for state `" +
                                    StateTable::NameOf(state) + "`",
                                "DataCheck");
        }
    }
}

// Looks on the object itself, not on its children or parent.
void CheckList(const std::string& aFile, const Platform::SceneObject& aObject, const char* aClass) {
    if (aObject.GetComponent<ActionList>() == nullptr)
        Kelmont::K::Warning("`" + aFile + "`, object `" + aObject.GetName() + "`: its " + aClass + " has no ActionList", "DataCheck");
}

// Goes through every component, so an object that carries both a button and a light has each
// checked against its own table. The casts also match derived classes, and the first match ends
// the chain for that component.
void CheckMechanisms(const std::string& aFile, const Platform::SceneObject& aObject) {
    for (const auto& component : aObject.Components()) {
        if (const auto* button = dynamic_cast<const InteractiveButton*>(component.get())) {
            CheckStates(aFile, aObject, "InteractiveButton", button->states, {InteractiveButton::State::On, InteractiveButton::State::Off});
            CheckList(aFile, aObject, "InteractiveButton");
        } else if (const auto* door = dynamic_cast<const InteractiveDoor*>(component.get())) {
            CheckStates(aFile, aObject, "InteractiveDoor", door->states,
                        {InteractiveDoor::State::Open, InteractiveDoor::State::Opened, InteractiveDoor::State::Close,
                         InteractiveDoor::State::Closed});
            CheckList(aFile, aObject, "InteractiveDoor");
        } else if (const auto* light = dynamic_cast<const InteractiveLight*>(component.get())) {
            // The only kind without a CheckList call, so a light may stand on an object without an
            // action list.
            CheckStates(aFile, aObject, "InteractiveLight", light->states, {LampState::On, LampState::Off});
        }
    }
}

// The initialiser runs during static initialisation and registers the check as a side effect, so
// no other code has to call it. The constant exists just to hold that initialiser, hence the
// unused mark.
[[maybe_unused]] const bool kRegistered = [] {
    Platform::DataCheck::RegisterObjectCheck(CheckMechanisms);
    return true;
}();

} // namespace
} // namespace Vexmire
