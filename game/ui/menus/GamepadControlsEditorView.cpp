/*
 * Registers the gamepad bindings editor's view with the platform's type system.
 */
#include "game/ui/menus/GamepadControlsEditorView.h"

namespace Vexmire {

PLATFORM_REGISTER_TYPE(GamepadControlsEditorView)

} // namespace Vexmire
