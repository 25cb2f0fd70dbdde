#include "game/ui/hud/HealthBarsView.h"

namespace Vexmire {

PLATFORM_REGISTER_TYPE(HealthBarsView)

} // namespace Vexmire
