#include "game/player/combat/MeleeAttackReceiver.h"

PLATFORM_REGISTER_TYPE(Vexmire::MeleeAttackReceiver)
