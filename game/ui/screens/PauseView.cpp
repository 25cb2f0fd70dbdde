/*
 * Registers PauseView with the platform's type system, using its Describe.
 */
#include "game/ui/screens/PauseView.h"

namespace Vexmire {

PLATFORM_REGISTER_TYPE(PauseView)

} // namespace Vexmire
