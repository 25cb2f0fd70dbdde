#pragma once
#include "platform/scene/SceneComponent.h"

namespace Kelmont {

class KelDebugScenario;

/// Sits on a profiling scenario's summary object and points back at the scenario, so a tools
/// overlay that finds the object finds the timings.
class KelDebugScenarioBehaviour : public Platform::SceneComponent {
public:
    /// aScenario is not owned; it destroys this component's object before it goes.
    void Init(KelDebugScenario* aScenario) { _scenario = aScenario; }
    [[nodiscard]] KelDebugScenario* Scenario() const { return _scenario; }

private:
    KelDebugScenario* _scenario = nullptr;
};

} // namespace Kelmont
