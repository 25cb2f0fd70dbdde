#include "game/player/combat/BulletImpulse.h"

PLATFORM_REGISTER_TYPE(Vexmire::BulletImpulse)
