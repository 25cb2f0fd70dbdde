/*
 * Registers HardModeDebriefingView with the platform's type system and adds no behaviour.
 */
#include "game/ui/screens/HardModeDebriefingView.h"

namespace Vexmire {

PLATFORM_REGISTER_TYPE(HardModeDebriefingView)

} // namespace Vexmire
