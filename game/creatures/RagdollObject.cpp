#include "game/creatures/RagdollObject.h"

PLATFORM_REGISTER_TYPE(Vexmire::RagdollObject)
