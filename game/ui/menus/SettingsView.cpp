/*
 * Registers the settings view, whose description adds no fields to its base.
 */
#include "game/ui/menus/SettingsView.h"

namespace Vexmire {

PLATFORM_REGISTER_TYPE(SettingsView)

} // namespace Vexmire
