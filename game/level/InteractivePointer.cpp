#include "game/level/InteractivePointer.h"

PLATFORM_REGISTER_TYPE(Vexmire::InteractivePointer)
