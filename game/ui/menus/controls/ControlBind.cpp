/*
 * Describes the row record to the type system, so that its fields can be serialized, and finds a
 * record by key with a linear search.
 */
#include "game/ui/menus/controls/ControlBind.h"

#include "game/ui/menus/kit/ToggleView.h"
#include "platform/ui/SpriteWidget.h"

namespace Vexmire {

void ControlBind::Describe(Platform::TypeBuilder<ControlBind>& aType) {
    aType.Field("actionName", &ControlBind::actionName).Serialized();
    aType.Field("optionKind", &ControlBind::optionKind).Serialized();
    aType.Field("textKey", &ControlBind::textKey).Serialized();
    aType.Field("buttonSprite", &ControlBind::buttonSprite).Serialized();
    aType.Field("isToggle", &ControlBind::isToggle).Serialized();
    aType.Field("toggleView", &ControlBind::toggleView).Serialized();
}

// The match is copied out, so changing aRecord leaves the list as it is. With duplicate keys the
// earlier one wins, and on failure aRecord keeps its former content.
bool TryGetBinding(const std::vector<ControlBind>& aBindings, const std::string& aKey, ControlBind& aRecord) {
    for (const ControlBind& record : aBindings) {
        if (record.actionName == aKey) {
            aRecord = record;
            return true;
        }
    }
    return false;
}

} // namespace Vexmire
