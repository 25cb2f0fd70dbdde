#include "game/player/loot/Magnetable.h"

PLATFORM_REGISTER_TYPE(Vexmire::Magnetable)
