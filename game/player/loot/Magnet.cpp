#include "game/player/loot/Magnet.h"

PLATFORM_REGISTER_TYPE(Vexmire::Magnet)
