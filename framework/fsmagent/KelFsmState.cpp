/*
 * Registers the otherwise header-only base of custom states with the platform.
 */
#include "framework/fsmagent/KelFsmState.h"

PLATFORM_REGISTER_TYPE(Kelmont::Fsm::KelFsmState)
