#include "game/player/body/ProcedureAnimation.h"

PLATFORM_REGISTER_TYPE(Vexmire::ProcedureAnimation)
