/*
 * Tracks aim targets as their colliders enter and leave a trigger. The physics callbacks resolve
 * the collider's object and pass it to Enter or Exit, which both filter through TargetOf.
 */
#include "game/player/aiming/PlayerAimSensor.h"

#include <algorithm>

#include "game/player/aiming/AimTarget.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

AimTarget* PlayerAimSensor::TargetOf(Platform::SceneObject& aObject) const {
    if (!aimingMask.Contains(aObject.GetLayer()))
        return nullptr;
    return aObject.GetComponent<AimTarget>();
}

std::vector<AimTarget*> PlayerAimSensor::LiveTargets() {
    // Destroyed targets are dropped silently, without EventLostTarget. The pointers returned are
    // plain ones, so fetch them anew rather than storing them.
    std::erase_if(_targets, [](const Platform::Ref<AimTarget>& aTarget) { return !aTarget; });
    std::vector<AimTarget*> live;
    live.reserve(_targets.size());
    for (const auto& target : _targets)
        live.push_back(target.Get());
    return live;
}

// There is no search for an earlier entry, so a target entering twice is listed twice and needs
// two exits.
void PlayerAimSensor::Enter(Platform::SceneObject& aObject) {
    if (AimTarget* target = TargetOf(aObject))
        _targets.emplace_back(target);
}

void PlayerAimSensor::Exit(Platform::SceneObject& aObject) {
    AimTarget* target = TargetOf(aObject);
    if (target == nullptr)
        return;
    const auto found = std::find_if(_targets.begin(), _targets.end(), [target](const auto& aRef) { return aRef.Get() == target; });
    // A target that is not listed raises no event.
    if (found == _targets.end())
        return;
    // Erased before the event, so handlers already see the list without this target.
    _targets.erase(found);
    EventLostTarget.Invoke(target);
}

void PlayerAimSensor::OnTriggerEnter2D(Platform::Collider2D& aOther) {
    if (Platform::SceneObject* object = Platform::Physics2D::ObjectOf(&aOther))
        Enter(*object);
}

void PlayerAimSensor::OnTriggerExit2D(Platform::Collider2D& aOther) {
    if (Platform::SceneObject* object = Platform::Physics2D::ObjectOf(&aOther))
        Exit(*object);
}

void PlayerAimSensor::Describe(Platform::TypeBuilder<PlayerAimSensor>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("aimingMask", &PlayerAimSensor::aimingMask).Serialized();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::PlayerAimSensor)
