#include "game/ui/hud/CursorView.h"

namespace Vexmire {

PLATFORM_REGISTER_TYPE(CursorView)

} // namespace Vexmire
