/*
 * Turns sensor events into an alert that other code can read from the public fields. The two
 * detection handlers maintain visibleList; SelectTarget ranks its members and writes the winner
 * into the alert fields, which RaiseAlert fills directly from a given source. OnWake makes the
 * subscriptions and OnDestroyed takes them back.
 */
#include "game/creatures/CreatureVision.h"

#include <algorithm>

#include "framework/core/KelEntity.h"
#include "framework/log/K.h"
#include "framework/utils/KelRandom.h"
#include "game/creatures/CreatureIndicator.h"
#include "game/creatures/OnScreenChecker.h"
#include "game/player/combat/Health.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/sensor/RangeSensor2D.h"

PLATFORM_REGISTER_TYPE(Vexmire::CreatureVision)

namespace Vexmire {

namespace {

constexpr const char* kSender = "CreatureVision";

// The clock of AlertTime; CreatureVisionSystem reads the same one, so the two can be subtracted.
float Now() { return static_cast<float>(Platform::Time::SinceStart()); }

// Leaves out z, so objects at different depths but the same x and y are at distance 0.
float Distance2D(const Platform::Vec3& aA, const Platform::Vec3& aB) { return Platform::Vec2::Distance({aA.x, aA.y}, {aB.x, aB.y}); }

} // namespace

// Only the configured fields are described; the alert state is left out and starts from the
// defaults in the class.
void CreatureVision::Describe(Platform::TypeBuilder<CreatureVision>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("rangeSensor", &CreatureVision::rangeSensor).Serialized();
    aType.Field("selectTargetInterval", &CreatureVision::selectTargetInterval).Serialized();
    aType.Field("alarmIndicator", &CreatureVision::alarmIndicator).Serialized();
    aType.Field("lostIndicator", &CreatureVision::lostIndicator).Serialized();
    aType.Field("onScreenChecker", &CreatureVision::onScreenChecker).Serialized();
}

void CreatureVision::OnWake() {
    _health = GetComponent<Health>();
    _sortHelper.Clear();
    if (Platform::RangeSensor2D* sensor = rangeSensor.Get()) {
        _detectedId = sensor->EventDetected.Add(
            [this](Platform::SceneObject& aObject, Platform::RangeSensor2D& aSensor) { DetectHandler(aObject, aSensor); });
        _lostId = sensor->EventLostDetection.Add(
            [this](Platform::SceneObject& aObject, Platform::RangeSensor2D& aSensor) { LostDetectionHandler(aObject, aSensor); });
        // Remembered apart from the public field, so that Unsubscribe removes the handlers from
        // the sensor that holds them even if rangeSensor is reassigned later.
        _subscribedSensor = sensor;
    } else {
        Kelmont::K::Warning("RangeSensor is null for the object `" + GetName() + "`: it sees nothing.", kSender, this);
    }
    if (lostIndicator.Get() == nullptr)
        Kelmont::K::Warning("LostIndicator is null for the object `" + GetName() + "`: its alerts end without a sign.", kSender, this);
    if (OnScreenChecker* checker = onScreenChecker.Get()) {
        _onScreenId = checker->EventOnScreen.Add([this](bool aVisible) { OnScreenHandler(aVisible); });
        _subscribedChecker = checker;
    } else {
        Kelmont::K::Warning("OnScreenChecker is null for the object `" + GetName() + "`.", kSender, this);
    }
    SelectTargetTime = Kelmont::KelRandom::Range(0.0f, selectTargetInterval);
}

void CreatureVision::OnDestroyed() { Unsubscribe(); }

// The handlers capture this, so they must not outlive the component. A sensor or checker that is
// already gone is skipped, and clearing both references makes a second call do nothing.
void CreatureVision::Unsubscribe() {
    if (Platform::RangeSensor2D* sensor = _subscribedSensor.Get()) {
        sensor->EventDetected.Remove(_detectedId);
        sensor->EventLostDetection.Remove(_lostId);
    }
    if (OnScreenChecker* checker = _subscribedChecker.Get())
        checker->EventOnScreen.Remove(_onScreenId);
    _subscribedSensor = nullptr;
    _subscribedChecker = nullptr;
}

void CreatureVision::DetectHandler(Platform::SceneObject& aObject, Platform::RangeSensor2D& /*aSensor*/) {
    if (Health* health = aObject.GetComponent<Health>())
        visibleList.emplace_back(health);
}

void CreatureVision::LostDetectionHandler(Platform::SceneObject& aObject, Platform::RangeSensor2D& /*aSensor*/) {
    const Health* health = aObject.GetComponent<Health>();
    if (health == nullptr)
        return;
    // Erases one entry only: a health detected twice stays visible until it has been lost twice.
    const auto found =
        std::find_if(visibleList.begin(), visibleList.end(), [health](const Platform::Ref<Health>& aRef) { return aRef.Get() == health; });
    if (found != visibleList.end())
        visibleList.erase(found);
}

// Null is refused first, because it would otherwise match the dead handle of a destroyed health,
// whose Get is null as well.
bool CreatureVision::IsVisible(const Health* aHealth) const {
    return aHealth != nullptr && std::any_of(visibleList.begin(), visibleList.end(),
                                             [aHealth](const Platform::Ref<Health>& aRef) { return aRef.Get() == aHealth; });
}

Platform::Vec3 CreatureVision::Position() const { return GetTransform().Position(); }

void CreatureVision::ShowAlarm() const {
    Kelmont::K::Log("`" + GetName() + "` is alerted.", kSender, this);
    if (CreatureIndicator* indicator = alarmIndicator.Get())
        indicator->Show();
}

// Collects the candidates with a key, sorts them from largest to smallest and lets each usable one
// overwrite the alert, so the last written, with the smallest key, wins. An enemy's key is its
// distance from this creature, a friend's is the friend's own AlertId. With enemies at 6 and 2 and
// an alerted friend whose AlertId is 4, the order is 6, 4, 2 and the enemy at 2 remains.
void CreatureVision::SelectTarget() {
    // Destroyed objects leave the sensor without a lost event: drop their dead handles here.
    std::erase_if(visibleList, [](const Platform::Ref<Health>& aRef) { return aRef.Get() == nullptr; });
    const Health* own = _health.Get();
    if (own == nullptr)
        return; // without a health of its own the creature has no friends and no enemies
    const Platform::Vec3 self = Position();
    _sortHelper.Clear();
    for (const Platform::Ref<Health>& ref : visibleList) {
        Health* health = ref.Get();
        if (own->IsEnemy(health->creatureGroup)) {
            _sortHelper.Add(health, Distance2D(health->GetTransform().Position(), self));
        } else if (own->IsFriend(health->creatureGroup)) {
            if (const auto* friendVision = health->GetComponent<CreatureVision>())
                _sortHelper.Add(health, friendVision->AlertId);
        }
    }
    if (_sortHelper.Count() == 0)
        return;
    _sortHelper.Sort(Kelmont::KelSorterOrder::DESC);
    for (int i = 0; i < _sortHelper.Count(); ++i) {
        Health* health = _sortHelper[i];
        const Platform::Vec3 at = health->GetTransform().Position();
        if (own->IsEnemy(health->creatureGroup)) {
            // Tested before IsAlert is set below, so the alarm shows once when an alert begins,
            // not again for further candidates or later selections.
            if (!IsAlert)
                ShowAlarm();
            AlertId = Distance2D(at, self);
            AlertDirection = at.x < self.x ? -1.0f : 1.0f;
            // A selection that ends on an enemy renews the time, so the alert does not run out
            // while that enemy keeps being picked.
            AlertTime = Now();
            AlertEntity = health->GetComponent<Kelmont::KelEntity>();
            AlertEntityIsFriend = false;
            IsAlert = true;
            InSight = true;
            continue;
        }
        const auto* friendVision = health->GetComponent<CreatureVision>();
        // Friends are ranked whether alerted or not; a calm one is passed over here and leaves
        // what earlier candidates wrote.
        if (friendVision == nullptr || !friendVision->IsAlert)
            continue;
        // Points towards the friend, not towards the friend's target. An equal x counts as right.
        AlertDirection = at.x < self.x ? -1.0f : 1.0f;
        if (!IsAlert)
            ShowAlarm();
        // The friend's time is copied instead of the current one: passing an alert on does not
        // lengthen it, and friends who see each other cannot keep it alive between them.
        AlertTime = friendVision->AlertTime;
        AlertId = friendVision->AlertId;
        AlertEntity = friendVision->AlertEntity;
        AlertEntityIsFriend = true;
        IsAlert = true;
        InSight = false;
    }
}

// Replaces a running alert without comparing distances or checking whether aSource is an enemy; a
// later SelectTarget may replace it in turn. With the source at (2, 4) and the creature at (5, 0),
// AlertDirection becomes -1 and AlertId 5.
void CreatureVision::RaiseAlert(Kelmont::KelEntity& aSource, bool aInSight) {
    const Platform::Vec3 source = aSource.Position();
    const Platform::Vec3 self = Position();
    AlertDirection = source.x < self.x ? -1.0f : 1.0f;
    AlertId = Distance2D(source, self);
    AlertTime = Now();
    AlertEntity = &aSource;
    AlertEntityIsFriend = false;
    if (!IsAlert)
        ShowAlarm();
    IsAlert = true;
    InSight = aInSight;
}

// Clears only IsAlert. The target, distance, time and direction keep their last values, so readers
// must check IsAlert before using them.
void CreatureVision::EndAlert() {
    if (IsAlert)
        Kelmont::K::Log("`" + GetName() + "` gives up its alert.", kSender, this);
    IsAlert = false;
    if (CreatureIndicator* indicator = lostIndicator.Get())
        indicator->Show();
}

} // namespace Vexmire
