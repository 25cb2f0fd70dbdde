/*
 * Registers the game's watcher type with the framework's watcher as its base, adding no behaviour.
 */
#include "game/ui/base/ResizeScreenHandler.h"

namespace Vexmire {

void ResizeScreenHandler::Describe(Platform::TypeBuilder<ResizeScreenHandler>& aType) { aType.Base<Kelmont::Tools::ResizeScreenHandler>(); }

PLATFORM_REGISTER_TYPE(ResizeScreenHandler)

} // namespace Vexmire
