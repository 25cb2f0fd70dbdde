/*
 * Registers AuthorsView as a platform type; the class is defined wholly in its header.
 */
#include "game/ui/menus/AuthorsView.h"

namespace Vexmire {

PLATFORM_REGISTER_TYPE(AuthorsView)

} // namespace Vexmire
