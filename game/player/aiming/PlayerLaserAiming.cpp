#include "game/player/aiming/PlayerLaserAiming.h"

PLATFORM_REGISTER_TYPE(Vexmire::PlayerLaserAiming)
