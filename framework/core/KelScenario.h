#pragma once
#include <string>

#include "framework/core/KelBaseScenario.h"

namespace Kelmont {

/// The plain scenario: the engine's root "Systems", the game's four scenarios and the framework's
/// timed-work scenarios.
class KelScenario : public KelBaseScenario {
public:
    explicit KelScenario(std::string aName = "Systems") : KelBaseScenario(std::move(aName)) {}
};

} // namespace Kelmont
