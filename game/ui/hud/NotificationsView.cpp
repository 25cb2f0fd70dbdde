#include "game/ui/hud/NotificationsView.h"

namespace Vexmire {

PLATFORM_REGISTER_TYPE(NotificationsView)

} // namespace Vexmire
