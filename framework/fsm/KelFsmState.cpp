/*
 * Registers the scene-component state class with the platform's type system.
 */
#include "framework/fsm/KelFsmState.h"

PLATFORM_REGISTER_TYPE(Kelmont::Fsm::KelFsmState)
