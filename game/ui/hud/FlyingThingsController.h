#pragma once
#include <memory>
#include <vector>

#include "framework/core/KelNode.h"
#include "framework/core/KelNodeList.h"
#include "framework/core/SystemPhases.h"
#include "game/ui/hud/HudLayerController.h"
#include "game/ui/hud/FlyingThing.h"
#include "game/ui/hud/FlyingThingsView.h"
#include "platform/core/Ref.h"

namespace Vexmire {

/// The layer of flying things: small sprites that start over a point of the level and fly,
/// curving, to a HUD target (a challenge badge), where they land and run their callback. Things
/// are pooled per kind; each frame the flying ones turn towards their target at 5 times the frame
/// time of the remaining angle and move 750 UI units a second, landing within 50 units.
class FlyingThingsController : public HudPoolController<FlyingThingsView, FlyingThing>,
                               public Kelmont::IExecuteSystem,
                               public Kelmont::ICleanupSystem {
public:
    static constexpr float kTurnRate = 5.0f;         // of the remaining angle, per second
    static constexpr float kSpeed = 750.0f;          // UI units a second
    static constexpr float kLandingDistance = 50.0f; // UI units

    FlyingThingsController() : HudPoolController("FlyingThingsView") {}

    /// The thing that now flies, or none: "Can't find thing `{0}` kind." then "Can't spawn flying
    /// thing `{0}`" when no template has the kind.
    FlyingThing* SpawnThing(const FlyingThingData& aData);

    /// Every thing ever made, in order of making.
    [[nodiscard]] const std::vector<Platform::Ref<FlyingThing>>& Things() const { return Pool(); }
    [[nodiscard]] int ThingsInEngine() const { return InEngine(); }

    void Execute() override;
    /// Every visible thing lands at once (its callback runs).
    void Cleanup() override;

private:
    static void Land(FlyingThing& aThing);
};

} // namespace Vexmire
