/*
 * Entering the exit state writes a log line and leaves the agent untouched.
 */
#include "framework/fsmagent/KelFsmBuiltinStates.h"

#include "framework/log/K.h"

namespace Kelmont::Fsm {

void ExitState::Enter() { K::Log("Exit State"); }

} // namespace Kelmont::Fsm
