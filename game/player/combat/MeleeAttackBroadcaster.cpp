#include "game/player/combat/MeleeAttackBroadcaster.h"

PLATFORM_REGISTER_TYPE(Vexmire::MeleeAttackBroadcaster)
