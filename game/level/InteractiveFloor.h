#pragma once
#include <string>
#include <vector>

#include "game/level/InteractiveBehaviour.h"

namespace Vexmire {

/// A floor marker: a call sets the run's floor to `floorNumber` and, with `showFloorNumber`, shows
/// the floor banner. No ports or arguments: every call acts the same.
class InteractiveFloor : public InteractiveBehaviour {
public:
    int floorNumber = 1;
    bool showFloorNumber = false;

    bool CallAction(Platform::SceneObject* aCaller, const std::string& aPort, const std::string& aArguments) override;
    [[nodiscard]] std::vector<std::string> Ports() const override { return {}; }
    [[nodiscard]] bool IsSupportPorts() const override { return false; }
    [[nodiscard]] bool IsSupportArgs() const override { return false; }

    static void Describe(Platform::TypeBuilder<InteractiveFloor>& aType);
};

} // namespace Vexmire
