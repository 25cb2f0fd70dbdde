/*
 * Carries out one link on its target at once, leaving the wait for `delay` to the caller, and
 * describes the record's serialized fields.
 */
#include "game/level/ActionItem.h"

namespace Vexmire {

bool ActionItem::Perform(Platform::SceneObject* aCaller) const {
    InteractiveBehaviour* behaviour = target.Get();
    if (behaviour == nullptr)
        return false;
    switch (mode) {
    // The call's result is dropped, so the true returned below means only that a target existed,
    // not that it did anything.
    case ActionMode::Call: (void)behaviour->CallAction(aCaller, port, arguments); break;
    case ActionMode::Enable: behaviour->SetActivity(true); break;
    case ActionMode::Disable: behaviour->SetActivity(false); break;
    }
    return true;
}

// `Caller` is left out, as it belongs to a single run and is set then.
void ActionItem::Describe(Platform::TypeBuilder<ActionItem>& aType) {
    aType.Field("target", &ActionItem::target).Serialized();
    aType.Field("mode", &ActionItem::mode).Serialized();
    aType.Field("delay", &ActionItem::delay).Serialized();
    aType.Field("port", &ActionItem::port).Serialized();
    aType.Field("arguments", &ActionItem::arguments).Serialized();
    aType.Field("touchMode", &ActionItem::touchMode).Serialized();
    aType.Field("linkColor", &ActionItem::linkColor).Serialized();
    aType.Field("isCalled", &ActionItem::isCalled).Serialized();
    aType.Field("isOpened", &ActionItem::isOpened).Serialized();
    aType.Field("isWaitingForProcessing", &ActionItem::isWaitingForProcessing).Serialized();
}

} // namespace Vexmire
