#pragma once
#include "game/ui/base/ScreenController.h"
#include "game/ui/screens/HardModeReviveView.h"
#include "platform/core/Ref.h"

namespace Platform {
class SceneObject;
}

namespace Vexmire {

/// The hard-mode death screen. So far it revives at once, as the classic screen does: `Show`
/// sends a resting revive orb of the level from the hero's body to the active spawn point.
class HardModeReviveController : public ScreenController<HardModeReviveView> {
public:
    HardModeReviveController() : ScreenController("HardModeReviveView") {}

    /// The hero to revive. Returns the controller.
    HardModeReviveController& SetTargetForRespawn(Platform::SceneObject& aHero) {
        _target = &aHero;
        return *this;
    }
    [[nodiscard]] Platform::SceneObject* Target() const { return _target.Get(); }
    void Show() override;

private:
    Platform::Ref<Platform::SceneObject> _target;
};

} // namespace Vexmire
