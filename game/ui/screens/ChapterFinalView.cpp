/*
 * Registers ChapterFinalView with the platform's type system and adds no behaviour.
 */
#include "game/ui/screens/ChapterFinalView.h"

namespace Vexmire {

PLATFORM_REGISTER_TYPE(ChapterFinalView)

} // namespace Vexmire
