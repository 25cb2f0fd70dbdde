/*
 * Registers the `KeyHandlePopupView` type with the platform's type system.
 */
#include "game/ui/menus/KeyHandlePopupView.h"

namespace Vexmire {

PLATFORM_REGISTER_TYPE(KeyHandlePopupView)

} // namespace Vexmire
