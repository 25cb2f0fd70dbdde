/*
 * Registers the keyboard bindings editor's view with the platform's type system.
 */
#include "game/ui/menus/KeyboardControlsEditorView.h"

namespace Vexmire {

PLATFORM_REGISTER_TYPE(KeyboardControlsEditorView)

} // namespace Vexmire
