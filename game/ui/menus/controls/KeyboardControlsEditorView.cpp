/*
 * Describes the two references this view adds to the base binding editor view, the tab bar and the
 * section stack, as serialized fields.
 */
#include "game/ui/menus/controls/KeyboardControlsEditorView.h"

#include "game/ui/menus/kit/SettingsSections.h"
#include "game/ui/menus/kit/TabBarView.h"

namespace Vexmire {

void KeyboardControlsEditorView::Describe(Platform::TypeBuilder<KeyboardControlsEditorView>& aType) {
    aType.Base<BindingEditorView>();
    aType.Field("tabBar", &KeyboardControlsEditorView::tabBar).Serialized();
    aType.Field("sections", &KeyboardControlsEditorView::sections).Serialized();
}

PLATFORM_REGISTER_TYPE(KeyboardControlsEditorView)

} // namespace Vexmire
