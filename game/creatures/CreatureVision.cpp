#include "game/creatures/CreatureVision.h"

PLATFORM_REGISTER_TYPE(Vexmire::CreatureVision)
