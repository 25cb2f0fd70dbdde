/*
 * Registers the touch layout editor's view, whose description adds no fields.
 */
#include "game/ui/menus/MobileControlsEditorView.h"

namespace Vexmire {

PLATFORM_REGISTER_TYPE(MobileControlsEditorView)

} // namespace Vexmire
