#include "game/player/combat/HealthBarAnchor.h"

PLATFORM_REGISTER_TYPE(Vexmire::HealthBarAnchor)
