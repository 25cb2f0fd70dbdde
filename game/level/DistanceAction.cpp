#include "game/level/DistanceAction.h"

PLATFORM_REGISTER_TYPE(Vexmire::DistanceAction)
