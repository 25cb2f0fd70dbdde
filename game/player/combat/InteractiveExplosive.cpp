/*
 * Turns a call from the level's wiring into a detonation request: waking looks up the charge and
 * its health on the same object, and a call then writes to both and leaves the explosion to other
 * code.
 */
#include "game/player/combat/InteractiveExplosive.h"

#include "framework/log/K.h"
#include "game/player/combat/Explosive.h"
#include "game/player/combat/Health.h"
#include "platform/scene/SceneObject.h"

PLATFORM_REGISTER_TYPE(Vexmire::InteractiveExplosive)

namespace Vexmire {

void InteractiveExplosive::Describe(Platform::TypeBuilder<InteractiveExplosive>& aType) {
    aType.Base<InteractiveBehaviour>().Name("InteractiveExplosive");
}

void InteractiveExplosive::OnWake() {
    _explosive = GetComponent<Explosive>();
    _health = GetComponent<Health>();
    if (_explosive == nullptr || _health == nullptr)
        Kelmont::K::Warning("`" + GetSceneObject().GetName() + "` needs an Explosive and a Health; calls do nothing.",
                            "InteractiveExplosive", this);
}

bool InteractiveExplosive::CallAction(Platform::SceneObject* aCaller, const std::string& aPort, const std::string& aArguments) {
    if (!isActive)
        return false;
    // A call may come without a caller; the log then shows an empty name.
    const std::string caller = aCaller != nullptr ? aCaller->GetName() : std::string();
    Kelmont::K::Verbose("Called by `" + caller + "` to `" + aPort + "` with `" + aArguments + "`!", GetName(), this);
    // Without both components the call changes neither, yet it still runs `SetActivity` and
    // returns true.
    if (_health != nullptr && _explosive != nullptr) {
        _health->SetValue(0.0f);
        _explosive->IsFuse = true;
    }
    SetActivity(!isOnce);
    return true;
}

} // namespace Vexmire
