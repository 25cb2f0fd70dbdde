/*
 * Registers the dragon's marker component as a type with the platform.
 */
#include "game/creatures/DragonSense.h"

PLATFORM_REGISTER_TYPE(Vexmire::DragonSense)
