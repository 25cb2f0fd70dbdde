#include "game/creatures/CreatureAnimation.h"

PLATFORM_REGISTER_TYPE(Vexmire::CreatureAnimation)
