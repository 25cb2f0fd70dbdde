#pragma once
#include <string>

namespace Kelmont::AI {

class KelAIScenario;

/// Checks a scenario for what an agent needs of it: condition ids equal to their positions, at
/// most 32 distinct condition and 32 distinct action names, a state template holding a
/// `KelAIState` on every action, item ids that name a condition, costs of 0 or more, a default
/// action and a default goal. Warns once per problem, naming aFile and the item; returns the
/// number of problems. `vexmire --check-data` runs it on every scenario asset.
int CheckScenario(const KelAIScenario& aScenario, const std::string& aFile);

} // namespace Kelmont::AI
