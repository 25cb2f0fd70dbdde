/*
 * Registers HardModePauseView with the platform's type system and adds no behaviour.
 */
#include "game/ui/screens/HardModePauseView.h"

namespace Vexmire {

PLATFORM_REGISTER_TYPE(HardModePauseView)

} // namespace Vexmire
