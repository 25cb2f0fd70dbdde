/*
 * Registers the view's type with the platform, and does nothing else.
 */
#include "game/ui/hud/GiveThingView.h"

namespace Vexmire {

PLATFORM_REGISTER_TYPE(GiveThingView)

} // namespace Vexmire
