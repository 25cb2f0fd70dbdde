#include "game/player/combat/Bullet.h"

PLATFORM_REGISTER_TYPE(Vexmire::Bullet)
