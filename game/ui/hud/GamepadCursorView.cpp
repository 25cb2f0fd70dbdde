#include "game/ui/hud/GamepadCursorView.h"

namespace Vexmire {

PLATFORM_REGISTER_TYPE(GamepadCursorView)

} // namespace Vexmire
