/*
 * Makes the marker type known to the platform's type registry.
 */
#include "game/creatures/WayMap.h"

PLATFORM_REGISTER_TYPE(Vexmire::WayMap)
