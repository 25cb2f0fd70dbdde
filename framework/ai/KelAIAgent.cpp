#include "framework/ai/KelAIAgent.h"

PLATFORM_REGISTER_TYPE(Kelmont::AI::KelAIAgent)
