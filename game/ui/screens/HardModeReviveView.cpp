/*
 * Registers HardModeReviveView with the platform's type system and adds no behaviour.
 */
#include "game/ui/screens/HardModeReviveView.h"

namespace Vexmire {

PLATFORM_REGISTER_TYPE(HardModeReviveView)

} // namespace Vexmire
