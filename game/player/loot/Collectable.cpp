#include "game/player/loot/Collectable.h"

PLATFORM_REGISTER_TYPE(Vexmire::Collectable)
