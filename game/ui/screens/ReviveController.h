#pragma once
#include "game/ui/base/ScreenController.h"
#include "game/ui/screens/ReviveView.h"
#include "platform/core/Ref.h"

namespace Platform {
class SceneObject;
}

namespace Vexmire {

/// The classic revive screen. So far it revives at once: `Show` sends a resting revive orb of the
/// level from the hero's body to the active spawn point, where he stands again.
class ReviveController : public ScreenController<ReviveView> {
public:
    ReviveController() : ScreenController("ReviveView") {}

    /// The hero to revive. Returns the controller.
    ReviveController& SetTargetForRespawn(Platform::SceneObject& aHero) {
        _target = &aHero;
        return *this;
    }
    [[nodiscard]] Platform::SceneObject* Target() const { return _target.Get(); }
    void Show() override;

private:
    Platform::Ref<Platform::SceneObject> _target;
};

} // namespace Vexmire
