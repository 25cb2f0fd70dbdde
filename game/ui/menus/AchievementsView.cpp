/*
 * Registers AchievementsView as a platform type; the class is defined wholly in its header.
 */
#include "game/ui/menus/AchievementsView.h"

namespace Vexmire {

PLATFORM_REGISTER_TYPE(AchievementsView)

} // namespace Vexmire
