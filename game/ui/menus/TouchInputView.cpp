/*
 * Registers the touch controls' view, whose description adds no fields.
 */
#include "game/ui/menus/TouchInputView.h"

namespace Vexmire {

PLATFORM_REGISTER_TYPE(TouchInputView)

} // namespace Vexmire
