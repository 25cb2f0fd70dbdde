/*
 * Registers the `LanguagePopupView` type with the platform's type system.
 */
#include "game/ui/menus/LanguagePopupView.h"

namespace Vexmire {

PLATFORM_REGISTER_TYPE(LanguagePopupView)

} // namespace Vexmire
