#include "game/level/InteractiveBehaviour.h"

PLATFORM_REGISTER_TYPE(Vexmire::InteractiveBehaviour)
