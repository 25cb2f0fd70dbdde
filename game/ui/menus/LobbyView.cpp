#include "game/ui/menus/LobbyView.h"

namespace Vexmire {

PLATFORM_REGISTER_TYPE(LobbyView)

} // namespace Vexmire
