#include "game/creatures/SpawnPoint.h"

PLATFORM_REGISTER_TYPE(Vexmire::SpawnPoint)
