#include "game/player/items/Equipment.h"

PLATFORM_REGISTER_TYPE(Vexmire::Equipment)
