#include "game/player/body/CharacterSense.h"

PLATFORM_REGISTER_TYPE(Vexmire::CharacterSense)
