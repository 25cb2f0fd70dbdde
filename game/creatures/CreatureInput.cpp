#include "game/creatures/CreatureInput.h"

PLATFORM_REGISTER_TYPE(Vexmire::CreatureInput)
