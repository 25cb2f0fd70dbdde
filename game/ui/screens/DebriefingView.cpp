/*
 * Registers DebriefingView with the platform's type system and adds no behaviour.
 */
#include "game/ui/screens/DebriefingView.h"

namespace Vexmire {

PLATFORM_REGISTER_TYPE(DebriefingView)

} // namespace Vexmire
