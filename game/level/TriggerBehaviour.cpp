/*
 * Turns 2D contacts into delayed actions. Enter and exit contacts pass a gate of armed, active,
 * touch state and tag, then record their kind in _touch and go through CallAction to CallAll,
 * which picks the items matching that kind and queues their steps. UpdateTouchLogic ages the touch
 * state separately, so the pace of its calls decides how long a began or ended touch can be seen.
 */
#include "game/level/TriggerBehaviour.h"

#include <memory>

#include "framework/inject/DI.h"
#include "framework/log/K.h"
#include "framework/tasks/KelTaskManager.h"
#include "game/level/TagFilter.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

namespace {

// Warns about an item of aTrigger that has no target.
void WarnNoTarget(const TriggerBehaviour& aTrigger) {
    Kelmont::K::Warning("Can't find target for `" + aTrigger.GetName() + "`.", "TriggerBehaviour", &aTrigger);
}

} // namespace

void TriggerBehaviour::OnStart() {
    InteractiveBehaviour::OnStart();
    if (Kelmont::DI::Injector() != nullptr) {
        Kelmont::DI::InjectMono(this);
    }
}

bool TriggerBehaviour::CallAction(Platform::SceneObject* aCaller, const std::string& /*aPort*/, const std::string& /*aArguments*/) {
    if (!isActive)
        return false;
    CallAll(aCaller);
    // Set once the steps are queued, not once they have run: a trigger with isOnce turns off here
    // while its delays may still be pending.
    isActive = !isOnce;
    return true;
}

// The steps hold the target and the caller by handles, so a target destroyed during its delay
// is reported and skipped when its step comes due, and a destroyed caller arrives as none.
void TriggerBehaviour::CallAll(Platform::SceneObject* aCaller) {
    Kelmont::Tasks::KelTaskManager* manager = nullptr; // taken with the first step: an unused one would never go back to the pool
    const Platform::Ref<Platform::SceneObject> caller(aCaller);
    const Platform::Ref<TriggerBehaviour> self(this);
    for (ActionItem& item : list) {
        // A call from outside a contact is filtered by the kind the last firing contact left in
        // _touch, which starts as BeganTouch.
        if (item.touchMode != TriggerTouchMode::BeganAndEndTouch && item.touchMode != _touch)
            continue;
        if (item.target.IsNone()) {
            WarnNoTarget(*this);
        } else {
            if (manager == nullptr)
                manager = &Kelmont::Tasks::KelTaskManager::Do(false);
            // The step can run after this loop has ended, so it owns a copy, taken before isCalled
            // is set below.
            ActionItem copy = item;
            manager->Delay(copy.delay).InstantTask([copy, caller, self] {
                if (!copy.Perform(caller.Get()) && self.Get() != nullptr)
                    WarnNoTarget(*self.Get());
            });
        }
        item.isCalled = true;
    }
    if (manager != nullptr)
        manager->SetKillOnDeinitialize(true);
}

void TriggerBehaviour::UpdateTouchLogic() {
    // After an entry _current is 2 and _last is 0: the first call only copies 2 to _last, the
    // second finds them equal and moves both to 1. An exit goes from -1 to 0 the same way.
    if ((_current == kBegan || _current == kEnded) && _current == _last) {
        _current = _current == kBegan ? kTouching : kNone;
    }
    _last = _current;
}

bool TriggerBehaviour::IsValid(const Platform::Collider2D& aOther) const { return IsAcceptedBody(aOther, isCheckForTag, tags); }

void TriggerBehaviour::OnTriggerEnter2D(Platform::Collider2D& aOther) {
    if (!_isInitialized || !isActive || IsTouching() || !IsValid(aOther))
        return;
    // Recorded even when the entry fires nothing, since an exit is accepted only during a touch.
    _current = kBegan;
    currentObject = Platform::Physics2D::ObjectOf(&aOther);
    if (touchMode == TriggerTouchMode::BeganTouch || touchMode == TriggerTouchMode::BeganAndEndTouch) {
        _touch = TriggerTouchMode::BeganTouch;
        (void)CallAction(currentObject.Get(), "", "");
    }
}

void TriggerBehaviour::OnTriggerExit2D(Platform::Collider2D& aOther) {
    if (!_isInitialized || !isActive || !IsTouching() || !IsValid(aOther))
        return;
    _current = kEnded;
    if (touchMode == TriggerTouchMode::EndTouch || touchMode == TriggerTouchMode::BeganAndEndTouch) {
        _touch = TriggerTouchMode::EndTouch;
        (void)CallAction(currentObject.Get(), "", "");
    }
    // Cleared after the call, which passes on the body that entered rather than aOther.
    currentObject.Reset();
}

void TriggerBehaviour::Describe(Platform::TypeBuilder<TriggerBehaviour>& aType) {
    aType.Base<InteractiveBehaviour>().Name("TriggerBehaviour");
    aType.Field("showBox", &TriggerBehaviour::showBox).Serialized();
    aType.Field("touchMode", &TriggerBehaviour::touchMode).Serialized();
    aType.Field("isCheckForTag", &TriggerBehaviour::isCheckForTag).Serialized();
    aType.Field("tags", &TriggerBehaviour::tags).Serialized();
    aType.Field("list", &TriggerBehaviour::list).Serialized();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::TriggerBehaviour)
