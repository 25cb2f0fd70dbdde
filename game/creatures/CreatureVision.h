#pragma once
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Kelmont {
class KelEntity;
}

namespace Vexmire {

class CreatureIndicator;

/// A creature's perception. So far it holds the alert that a hit sets (the bullet damage turns a
/// hit creature towards the hero) and the on-screen flag; seeing and hearing are still to come.
class CreatureVision : public Platform::SceneComponent {
public:
    bool IsOnScreen = false; // the creature stands in the camera's view (the music counts these)

    Platform::Ref<CreatureIndicator> alarmIndicator; // shown when the creature becomes alert

    float AlertDirection = 1.0f; // -1: the alert lies to the left, 1: to the right
    bool IsAlert = false;
    float AlertId = 0.0f;   // the alerting entity's distance
    float AlertTime = 0.0f; // game time of the alert, seconds
    bool InSight = false;
    bool AlertEntityIsFriend = false;
    Platform::Ref<Kelmont::KelEntity> AlertEntity;

    static void Describe(Platform::TypeBuilder<CreatureVision>& aType);
};

} // namespace Vexmire
