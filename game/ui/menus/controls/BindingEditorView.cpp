/*
 * Describes the binding editor's view to the type system: the row bindings and the three lists of
 * widget records are serialized, and the lookups in the header search these lists.
 */
#include "game/ui/menus/controls/BindingEditorView.h"

namespace Vexmire {

void BindingEditorView::Describe(Platform::TypeBuilder<BindingEditorView>& aType) {
    aType.Base<FullScreenView>();
    aType.Field("bindings", &BindingEditorView::bindings).Serialized();
    aType.Field("toggles", &BindingEditorView::toggles).Serialized();
    aType.Field("labels", &BindingEditorView::labels).Serialized();
    aType.Field("buttons", &BindingEditorView::buttons).Serialized();
}

PLATFORM_REGISTER_TYPE(BindingEditorView)

} // namespace Vexmire
