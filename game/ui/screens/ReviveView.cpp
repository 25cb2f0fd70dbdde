/*
 * Registers ReviveView with the platform's type system, using its Describe.
 */
#include "game/ui/screens/ReviveView.h"

namespace Vexmire {

PLATFORM_REGISTER_TYPE(ReviveView)

} // namespace Vexmire
