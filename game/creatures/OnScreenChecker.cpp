/*
 * Registers the on-screen checker as a component type with the platform.
 */
#include "game/creatures/OnScreenChecker.h"

PLATFORM_REGISTER_TYPE(Vexmire::OnScreenChecker)
