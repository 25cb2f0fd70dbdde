/*
 * Logs a fixed line from each test decision and registers the base and both tests with the
 * platform.
 */
#include "framework/analytics/RemoteDecision.h"

#include "framework/log/K.h"

namespace Kelmont::Ab {

void RemoteTest1::Execute() { K::Log("Decision 1"); }

void RemoteTest2::Execute() { K::Log("Decision 2"); }

PLATFORM_REGISTER_TYPE(RemoteDecision)
PLATFORM_REGISTER_TYPE(RemoteTest1)
PLATFORM_REGISTER_TYPE(RemoteTest2)

} // namespace Kelmont::Ab
