/*
 * Records the reached floor in the run's statistics and, if asked, shows it on the in-game screen,
 * after an activity check that can refuse both.
 */
#include "game/level/InteractiveFloor.h"

#include "game/level/InteractivePorts.h"
#include "game/level/LevelServices.h"
#include "game/progress/TrackService.h"
#include "game/ui/hud/IngameController.h"

namespace Vexmire {

bool InteractiveFloor::CallAction(Platform::SceneObject* /*aCaller*/, const std::string& /*aPort*/, const std::string& /*aArguments*/) {
    if (!Activity::MayAct(*this, ActivityRule::Standard))
        return false;
    // The two effects are independent: without the tracking service the banner can still appear,
    // and without the screen the floor is still recorded.
    if (auto* track = LevelServices::Find<TrackService>())
        track->Track(TrackService::Id::FloorReached, floorNumber);
    if (showFloorNumber) {
        if (IngameController* hud = LevelServices::Screen<IngameController>())
            hud->ShowFloor(floorNumber);
    }
    return Activity::Accepted(*this, ActivityRule::Standard);
}

void InteractiveFloor::Describe(Platform::TypeBuilder<InteractiveFloor>& aType) {
    aType.Base<InteractiveBehaviour>().Name("InteractiveFloor");
    aType.Field("floorNumber", &InteractiveFloor::floorNumber).Serialized();
    aType.Field("showFloorNumber", &InteractiveFloor::showFloorNumber).Serialized();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::InteractiveFloor)
