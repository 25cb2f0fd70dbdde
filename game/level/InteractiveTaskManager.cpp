/*
 * Counts one shared wait down each frame and performs the item it belongs to when the wait runs
 * out, so a frame performs at most one item. The index and the wait move as a pair: code that
 * changes the index also loads the delay of the item it now points to. Port calls only change the
 * running flag and may rewind that pair; the items themselves are performed from the frame step.
 */
#include "game/level/InteractiveTaskManager.h"

#include "game/level/InteractivePorts.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

namespace {

const PortList& TaskManagerPorts() {
    static const PortList ports{"Default", "On", "Off"};
    return ports;
}

} // namespace

void InteractiveTaskManager::OnWake() { _t = &GetTransform(); }

void InteractiveTaskManager::OnFrame() {
    if (!activated)
        return;
    _currentDelay -= Platform::Time::DeltaTime();
    // A wait of exactly 0 counts as over. With a delay of 1 s and frames of 0.4 s, the item runs
    // in the third frame, at -0.2.
    if (_currentDelay > 0.0f)
        return;
    CallAt(_currentId);
    ++_currentId;
    if (_currentId < static_cast<int>(list.size())) {
        _currentDelay = list[static_cast<size_t>(_currentId)].delay;
    } else {
        // After the item: the end of a cycled list overrides a stop the item made.
        ResetTaskManager();
        activated = cycled;
    }
}

bool InteractiveTaskManager::CallAction(Platform::SceneObject* /*aCaller*/, const std::string& aPort, const std::string& /*aArguments*/) {
    if (!Activity::MayAct(*this, ActivityRule::Direct))
        return false;
    switch (TaskManagerPorts().IndexOf(aPort)) {
    case 0: // Default
        activated = !activated;
        if (activated)
            ResetIfWanted();
        break;
    case 1: // On
        // With resetWhenStarted this also rewinds a list that is already running, so its current
        // wait starts again from the first item.
        activated = true;
        ResetIfWanted();
        break;
    case 2: // Off
        activated = false;
        break;
    // An unknown port leaves the running flag alone, yet can still rewind a running list.
    default:
        if (activated)
            ResetIfWanted();
        break;
    }
    return Activity::Accepted(*this, ActivityRule::Direct);
}

std::vector<std::string> InteractiveTaskManager::Ports() const { return TaskManagerPorts().Names(); }

void InteractiveTaskManager::ResetTaskManager() {
    _currentId = 0;
    _currentDelay = list.empty() ? 0.0f : list.front().delay;
}

// Without the flag, a stopped list resumes at the item and the remaining wait it had.
void InteractiveTaskManager::ResetIfWanted() {
    if (resetWhenStarted)
        ResetTaskManager();
}

void InteractiveTaskManager::CallAt(int aIndex) {
    if (list.empty()) {
        activated = false;
        return;
    }
    if (aIndex < 0 || aIndex >= static_cast<int>(list.size()))
        return; // the list shrank under a running manager
    if (!list[static_cast<size_t>(aIndex)].Perform(&GetSceneObject()) && turnOffIfTargetLost) {
        activated = false;
    }
}

void InteractiveTaskManager::Describe(Platform::TypeBuilder<InteractiveTaskManager>& aType) {
    aType.Base<InteractiveBehaviour>().Name("InteractiveTaskManager");
    aType.Field("activated", &InteractiveTaskManager::activated).Serialized();
    aType.Field("resetWhenStarted", &InteractiveTaskManager::resetWhenStarted).Serialized();
    aType.Field("turnOffIfTargetLost", &InteractiveTaskManager::turnOffIfTargetLost).Serialized();
    aType.Field("cycled", &InteractiveTaskManager::cycled).Serialized();
    aType.Field("list", &InteractiveTaskManager::list).Serialized();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::InteractiveTaskManager)
