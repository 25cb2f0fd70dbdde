#include "game/ui/hud/FlyingLabelsView.h"

namespace Vexmire {

PLATFORM_REGISTER_TYPE(FlyingLabelsView)

} // namespace Vexmire
