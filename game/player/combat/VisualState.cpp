#include "game/player/combat/VisualState.h"

PLATFORM_REGISTER_TYPE(Vexmire::VisualState)
