#include "game/player/combat/Explosive.h"

PLATFORM_REGISTER_TYPE(Vexmire::Explosive)
