#include "game/player/combat/Healing.h"

PLATFORM_REGISTER_TYPE(Vexmire::Healing)
