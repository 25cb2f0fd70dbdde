#pragma once
#include <string_view>

#include "framework/core/KelEngine.h"

namespace Vexmire {

/// The first member of type T of the engine's scenario called aScenarioName ("Services", "Menu"),
/// searched among the root scenario's members; none when either is missing. The pointer stays
/// valid while the scenario lists the member.
template <class T>
[[nodiscard]] T* FindInScenario(std::string_view aScenarioName) {
    for (const auto& entry : Kelmont::KelEngine::Scenario().Systems()) {
        auto* scenario = dynamic_cast<Kelmont::KelBaseScenario*>(entry.System);
        if (scenario != nullptr && scenario->Name() == aScenarioName) {
            if (T* found = scenario->template Get<T>()) return found;
        }
    }
    return nullptr;
}

} // namespace Vexmire
