// `vexmire --check-data`: every item of an action list, a trigger area or a level timer in a
// scene or template needs a target; one without is a fault of the level data.
#include <string>
#include <vector>

#include "framework/log/K.h"
#include "game/level/ActionList.h"
#include "game/level/InteractiveTaskManager.h"
#include "game/level/TriggerBehaviour.h"
#include "platform/assets/DataCheck.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {
namespace {

void CheckItems(const std::string& aFile, const Platform::SceneObject& aObject, const char* aOwner, const std::vector<ActionItem>& aItems) {
    for (size_t i = 0; i < aItems.size(); ++i) {
        if (aItems[i].target.IsNone()) {
            Kelmont::K::Warning("`" + aFile + "`, object `" + aObject.GetName() + "`: item " + std::to_string(i) + " of its " + aOwner +
                                    " has no target",
                                "DataCheck");
        }
    }
}

void CheckActionTargets(const std::string& aFile, const Platform::SceneObject& aObject) {
    for (const auto& component : aObject.Components()) {
        if (const auto* actions = dynamic_cast<const ActionList*>(component.get())) {
            CheckItems(aFile, aObject, "ActionList", actions->list);
        } else if (const auto* trigger = dynamic_cast<const TriggerBehaviour*>(component.get())) {
            CheckItems(aFile, aObject, "TriggerBehaviour", trigger->list);
        } else if (const auto* timer = dynamic_cast<const InteractiveTaskManager*>(component.get())) {
            CheckItems(aFile, aObject, "InteractiveTaskManager", timer->list);
        }
    }
}

[[maybe_unused]] const bool kRegistered = [] {
    Platform::DataCheck::RegisterObjectCheck(CheckActionTargets);
    return true;
}();

} // namespace
} // namespace Vexmire
