#include "game/player/loot/Dropper.h"

PLATFORM_REGISTER_TYPE(Vexmire::Dropper)
