#include "game/player/loot/ReviveOrb.h"

PLATFORM_REGISTER_TYPE(Vexmire::ReviveOrb)
