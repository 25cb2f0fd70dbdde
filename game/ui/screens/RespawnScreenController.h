#pragma once
#include <string>
#include <utility>

#include "game/ui/base/ScreenController.h"
#include "platform/core/Ref.h"

namespace Platform {
class SceneObject;
}

namespace Vexmire {

/// Sends a resting revive orb of the level from aHero's body to the active spawn point; false
/// (with a warning) without an orb or an active point.
bool SendReviveOrb(Platform::SceneObject& aHero);

/// A screen that brings the dead hero back (the classic revive screen, the hard-mode death screen).
/// So far it revives at once: `Show` sends the level's resting revive orb from the hero's body to
/// the active spawn point, where he stands again.
template <class TView>
class RespawnScreenController : public ScreenController<TView> {
public:
    /// The hero to revive. Returns the controller.
    RespawnScreenController& SetTargetForRespawn(Platform::SceneObject& aHero) {
        _target = &aHero;
        return *this;
    }
    [[nodiscard]] Platform::SceneObject* Target() const { return _target.Get(); }
    void Show() override {
        if (Platform::SceneObject* hero = _target.Get())
            (void)SendReviveOrb(*hero);
    }

protected:
    explicit RespawnScreenController(std::string aViewName) : ScreenController<TView>(std::move(aViewName)) {}

private:
    Platform::Ref<Platform::SceneObject> _target;
};

} // namespace Vexmire
