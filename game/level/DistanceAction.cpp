/*
 * Tracks whether an accepted body is within reach of an object and forwards a use of it to the
 * behaviour beside it. The trigger callbacks filter bodies by tag and drive a single flag, while
 * selection and pointer are set from outside. Waking caches the transform and the behaviour, and
 * both have a fallback when the cached reference is empty.
 */
#include "game/level/DistanceAction.h"

#include "framework/log/K.h"
#include "game/level/InteractiveBehaviour.h"
#include "game/level/InteractivePointer.h"
#include "game/level/TagFilter.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Vexmire {

void DistanceAction::OnWake() {
    _t = &GetTransform();
    _action = GetComponent<InteractiveBehaviour>();
}

Platform::Vec3 DistanceAction::Position() const {
    // Before waking the cached reference is empty, so the component's own transform is asked
    // instead.
    const Platform::Transform* t = _t.Get();
    return (t != nullptr ? t->LocalPosition() : GetTransform().LocalPosition()) + areaOffset;
}

bool DistanceAction::CallAction(Platform::SceneObject* aCaller) {
    InteractiveBehaviour* action = _action.Get();
    // A second lookup serves a call made before waking or a behaviour added later. The result is
    // not cached, so `Action` does not change.
    if (action == nullptr)
        action = GetComponent<InteractiveBehaviour>();
    if (action == nullptr) {
        Kelmont::K::Warning("`" + GetName() + "` has no InteractiveBehaviour to call.", "DistanceAction", this);
        return false;
    }
    // The caller gets the behaviour's own answer, so false can also come from there.
    return action->CallAction(aCaller, "Default", "");
}

void DistanceAction::Reset() {
    // The pointer and `RestorePointer` keep their values.
    _isOver = false;
    _isSelected = false;
}

bool DistanceAction::IsValid(const Platform::Collider2D& aOther) const { return IsAcceptedBody(aOther, isCheckForTag, tags); }

void DistanceAction::OnTriggerEnter2D(Platform::Collider2D& aOther) {
    if (IsValid(aOther))
        _isOver = true;
}

void DistanceAction::OnTriggerExit2D(Platform::Collider2D& aOther) {
    // The same filter as on entry: a body that could not set the flag cannot clear it by leaving.
    if (IsValid(aOther))
        _isOver = false;
}

void DistanceAction::Describe(Platform::TypeBuilder<DistanceAction>& aType) {
    aType.Base<Platform::SceneComponent>().Name("DistanceAction");
    aType.Field("callDistance", &DistanceAction::callDistance).Serialized();
    aType.Field("cooldown", &DistanceAction::cooldown).Serialized();
    aType.Field("areaOffset", &DistanceAction::areaOffset).Serialized();
    aType.Field("pointerOffset", &DistanceAction::pointerOffset).Serialized();
    aType.Field("pointerOffsetZ", &DistanceAction::pointerOffsetZ).Serialized();
    aType.Field("actionKind", &DistanceAction::actionKind).Serialized();
    aType.Field("updatePosition", &DistanceAction::updatePosition).Serialized();
    aType.Field("frontLayer", &DistanceAction::frontLayer).Serialized();
    aType.Field("isCheckForTag", &DistanceAction::isCheckForTag).Serialized();
    aType.Field("tags", &DistanceAction::tags).Serialized();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::DistanceAction)
