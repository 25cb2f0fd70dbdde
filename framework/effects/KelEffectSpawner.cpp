#include "framework/effects/KelEffectSpawner.h"

PLATFORM_REGISTER_TYPE(Kelmont::KelEffectSpawner)
