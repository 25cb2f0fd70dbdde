#include "game/ui/hud/PopupView.h"

namespace Vexmire {

PLATFORM_REGISTER_TYPE(PopupView)

} // namespace Vexmire
