#pragma once
#include <string>
#include <vector>

#include "framework/utils/KelSorter.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Vec3.h"
#include "platform/scene/SceneComponent.h"

namespace Kelmont {
class KelEntity;
}

namespace Platform {
class RangeSensor2D;
class SceneObject;
} // namespace Platform

namespace Vexmire {

class CreatureIndicator;
class Health;
class OnScreenChecker;

/// A creature's perception. Its range sensor reports what enters and leaves the field of view;
/// the vision keeps the `Health`s among them, picks a target a few times a second and holds an
/// alert: whom the creature is after, how far away, from which side and since when. A creature
/// that sees an alerted friend takes over the friend's alert. `CreatureVisionSystem` ages the
/// alerts and ends them.
class CreatureVision : public Platform::SceneComponent {
public:
    static constexpr float kDefaultAlertId = 999.0f;

    Platform::Ref<Platform::RangeSensor2D> rangeSensor; // required: without it nothing is seen
    float selectTargetInterval = 0.2f;                  // seconds between target selections
    Platform::Ref<CreatureIndicator> alarmIndicator;    // optional: shown when an alert begins
    Platform::Ref<CreatureIndicator> lostIndicator;     // required: shown when an alert ends
    Platform::Ref<OnScreenChecker> onScreenChecker;     // reports whether the creature is on screen

    /// The healths detected now, in order of detection (one detected twice is held twice).
    std::vector<Platform::Ref<Health>> visibleList;

    bool IsOnScreen = false; // last report of the on-screen checker (the music counts these)
    bool IsAlert = false;
    Platform::Ref<Kelmont::KelEntity> AlertEntity; // whom the alert is after; none once destroyed
    float AlertTime = 0.0f;                        // game time the alert began, seconds
    float AlertId = kDefaultAlertId;               // distance to the alert's target
    float AlertDirection = 1.0f;                   // -1: the alert came from the left, 1: from the right
    bool InSight = false;                          // the target itself is seen (not taken over)
    bool AlertEntityIsFriend = false;              // taken over from a friend
    float SelectTargetTime = 0.0f;                 // game time of the last target selection
    std::string DebugMsg;

    /// Whether visibleList holds this health.
    [[nodiscard]] bool IsVisible(const Health* aHealth) const;
    /// Picks the alert among what is in view: the enemy or alerted friend of smallest key wins.
    /// With nothing to pick the alert stays as it is.
    void SelectTarget();
    /// An alert raised from outside (a hit, a scripted trigger): the creature turns to aSource.
    void RaiseAlert(Kelmont::KelEntity& aSource, bool aInSight);
    /// Ends a running alert and shows the lost sign.
    void EndAlert();

    void DetectHandler(Platform::SceneObject& aObject, Platform::RangeSensor2D& aSensor);
    void LostDetectionHandler(Platform::SceneObject& aObject, Platform::RangeSensor2D& aSensor);
    void OnScreenHandler(bool aVisible) { IsOnScreen = aVisible; }

    void OnWake() override;
    void OnDestroyed() override;

    static void Describe(Platform::TypeBuilder<CreatureVision>& aType);

private:
    [[nodiscard]] Platform::Vec3 Position() const;
    void ShowAlarm() const;
    void Unsubscribe();

    Platform::Ref<Health> _health;
    Kelmont::KelSorter<Health*> _sortHelper;
    Platform::Ref<Platform::RangeSensor2D> _subscribedSensor;
    Platform::Ref<OnScreenChecker> _subscribedChecker;
    int _detectedId = 0;
    int _lostId = 0;
    int _onScreenId = 0;
};

} // namespace Vexmire
