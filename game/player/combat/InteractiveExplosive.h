#pragma once
#include <string>

#include "game/level/InteractiveBehaviour.h"
#include "platform/core/TypeInfo.h"

namespace Vexmire {

class Explosive;
class Health;

/// Lets a level's wiring blow up the charge beside it: while active, a call on any port sets its
/// health to 0 and its fuse on, so the next explosion step blows it up.
class InteractiveExplosive : public InteractiveBehaviour {
public:
    /// Inactive: false and nothing else. Otherwise logs the call, blows the charge up, runs
    /// `SetActivity(!isOnce)` and returns true.
    bool CallAction(Platform::SceneObject* aCaller, const std::string& aPort, const std::string& aArguments) override;

    void OnWake() override;

    static void Describe(Platform::TypeBuilder<InteractiveExplosive>& aType);

private:
    Explosive* _explosive = nullptr;
    Health* _health = nullptr;
};

} // namespace Vexmire
