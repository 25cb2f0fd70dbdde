#include "game/player/aiming/PlayerAiming.h"

PLATFORM_REGISTER_TYPE(Vexmire::PlayerAiming)
