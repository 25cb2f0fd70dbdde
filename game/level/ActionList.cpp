#include "game/level/ActionList.h"

#include "framework/log/K.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

void ActionList::CallAction(Platform::SceneObject* aCaller) {
    if (_isCalled && once)
        return;
    for (ActionItem& item : list) {
        item.isCalled = false;
        item.Caller = aCaller;
    }
    (void)StartRoutine(Run());
    _isCalled = true;
}

// Each item is copied as it stands when the run reaches it, so a later call's caller is seen for
// the items not yet reached; the target is read through its handle when the item comes due, so
// one destroyed during the wait is reported and skipped.
Platform::Routine ActionList::Run() {
    const size_t count = list.size();
    for (size_t i = 0; i < count && i < list.size(); ++i) {
        ActionItem item = list[i];
        co_await Platform::Seconds{item.delay};
        if (!item.Perform(item.Caller.Get())) {
            Kelmont::K::Warning("Can't find target for `" + GetName() + "`.", "ActionList", this);
        }
        if (i < list.size()) {
            item.Caller.Reset();
            item.isCalled = true;
            list[i] = item;
        }
    }
}

void ActionList::Describe(Platform::TypeBuilder<ActionList>& aType) {
    aType.Base<Platform::SceneComponent>().Name("ActionList");
    aType.Field("once", &ActionList::once).Serialized();
    aType.Field("list", &ActionList::list).Serialized();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::ActionList)
