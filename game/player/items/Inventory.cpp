#include "game/player/items/Inventory.h"

PLATFORM_REGISTER_TYPE(Vexmire::Inventory)
