#include "game/player/combat/Health.h"

PLATFORM_REGISTER_TYPE(Vexmire::Health)
