#include "game/player/body/PlayerInput.h"

PLATFORM_REGISTER_TYPE(Vexmire::PlayerInput)
