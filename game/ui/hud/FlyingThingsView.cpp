#include "game/ui/hud/FlyingThingsView.h"

namespace Vexmire {

PLATFORM_REGISTER_TYPE(FlyingThingsView)

} // namespace Vexmire
