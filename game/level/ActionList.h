#pragma once
#include <vector>

#include "game/level/ActionItem.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class SceneObject;
}

namespace Vexmire {

/// A level object's list of `ActionItem` records, run one after another when the object fires
/// it. Each call starts its own run, a routine of this component: every item waits its own
/// `delay` in game time (even 0, so it runs on a later frame than the call), then acts on its
/// target with the call's caller. A run stops early when this object is switched off or destroyed.
class ActionList : public Platform::SceneComponent {
public:
    bool once = false;            // the list runs at most once
    std::vector<ActionItem> list; // in running order

    /// With `once`, every call after the first is ignored. Otherwise marks every item not called
    /// with aCaller (nullptr for none) as its caller and starts a new run.
    void CallAction(Platform::SceneObject* aCaller);
    [[nodiscard]] bool IsCalled() const { return _isCalled; }

    static void Describe(Platform::TypeBuilder<ActionList>& aType);

private:
    Platform::Routine Run();

    bool _isCalled = false;
};

} // namespace Vexmire
