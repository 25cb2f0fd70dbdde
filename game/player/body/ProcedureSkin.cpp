#include "game/player/body/ProcedureSkin.h"

PLATFORM_REGISTER_TYPE(Vexmire::ProcedureSkin)
