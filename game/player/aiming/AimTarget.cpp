#include "game/player/aiming/AimTarget.h"

PLATFORM_REGISTER_TYPE(Vexmire::AimTarget)
