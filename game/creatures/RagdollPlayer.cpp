#include "game/creatures/RagdollPlayer.h"

PLATFORM_REGISTER_TYPE(Vexmire::RagdollPlayer)
