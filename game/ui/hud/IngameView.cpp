#include "game/ui/hud/IngameView.h"

namespace Vexmire {

PLATFORM_REGISTER_TYPE(IngameView)

} // namespace Vexmire
