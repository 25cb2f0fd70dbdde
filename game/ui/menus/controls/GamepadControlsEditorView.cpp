/*
 * Registers the gamepad binding editor's view type with the platform's type system.
 */
#include "game/ui/menus/controls/GamepadControlsEditorView.h"

namespace Vexmire {

PLATFORM_REGISTER_TYPE(GamepadControlsEditorView)

} // namespace Vexmire
