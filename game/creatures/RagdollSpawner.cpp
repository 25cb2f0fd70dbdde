#include "game/creatures/RagdollSpawner.h"

PLATFORM_REGISTER_TYPE(Vexmire::RagdollSpawner)
