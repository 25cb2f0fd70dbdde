#pragma once
#include <string>
#include <vector>

#include "game/level/ActionItem.h"
#include "game/level/InteractiveBehaviour.h"

namespace Platform {
class Transform;
}

namespace Vexmire {

/// A level timer: while `activated` it performs its items one after another, each once its own
/// delay has run out after the one before (in game time, counted in its own frame step, to the
/// frame: overshoot is dropped), with its own object as caller. At the end of the list it starts
/// over when `cycled`, else it stops. Ports "Default" (toggle), "On" and "Off"; it writes
/// `isActive` directly (no event), and a running list goes on after a one-time manager has
/// refused further calls.
class InteractiveTaskManager : public InteractiveBehaviour {
public:
    bool activated = false;           // running
    bool resetWhenStarted = true;     // a start rewinds to the first item
    bool turnOffIfTargetLost = false; // an item without a target stops it
    bool cycled = true;               // starts over after the last item
    std::vector<ActionItem> list;     // the items, in order

    void OnWake() override;
    void OnFrame() override;

    bool CallAction(Platform::SceneObject* aCaller, const std::string& aPort, const std::string& aArguments) override;
    [[nodiscard]] std::vector<std::string> Ports() const override;
    [[nodiscard]] bool IsSupportPorts() const override { return true; }

    /// Back to the first item, with its delay to wait (0 for an empty list).
    void ResetTaskManager();
    /// Performs item aIndex: an empty list stops the manager; a missing target stops it only
    /// with `turnOffIfTargetLost`.
    void CallAt(int aIndex);

    [[nodiscard]] int CurrentId() const { return _currentId; }
    [[nodiscard]] float CurrentDelay() const { return _currentDelay; }

    static void Describe(Platform::TypeBuilder<InteractiveTaskManager>& aType);

private:
    void ResetIfWanted();

    Platform::Transform* _t = nullptr; // own transform
    int _currentId = 0;                // the next item
    float _currentDelay = 0.0f;        // seconds left before it
};

} // namespace Vexmire
