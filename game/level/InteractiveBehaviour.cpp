/*
 * Relays one call to the receiver components that sit on the same object. OnStart fills the list
 * that CallAction walks, so a call made before it reaches no receiver, yet still counts as
 * accepted. Activity gates the start of a call and is settled at its end.
 */
#include "game/level/InteractiveBehaviour.h"

#include "framework/log/K.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

void InteractiveBehaviour::OnStart() {
    // Emptied first, so a repeated start does not list a receiver twice.
    _behaviors.clear();
    for (const auto& component : GetSceneObject().Components()) {
        if (auto* receiver = dynamic_cast<IActionReciever*>(component.get())) {
            _behaviors.emplace_back(receiver);
        }
    }
}

bool InteractiveBehaviour::CallAction(Platform::SceneObject* aCaller, const std::string& aPort, const std::string& aArguments) {
    if (!isActive)
        return false;
    const std::string caller = aCaller != nullptr ? aCaller->GetName() : std::string();
    Kelmont::K::Verbose("Called by `" + caller + "` to `" + aPort + "` with `" + aArguments + "`!", GetName(), this);
    // A receiver may destroy another one: each is read through its handle at its turn.
    const std::vector<Platform::Ref<IActionReciever>> receivers = _behaviors;
    for (const auto& receiver : receivers) {
        if (IActionReciever* target = receiver.Get()) {
            (void)target->CallAction(aCaller, aPort, aArguments);
        }
    }
    // Comes after the loop: a one-time object is still active while its receivers run, and refuses
    // calls from then on.
    SetActivity(!isOnce);
    return true;
}

std::vector<std::string> InteractiveBehaviour::Ports() const { return {"Default"}; }

void InteractiveBehaviour::SetActivity(bool aValue) {
    if (aValue == isActive)
        return;
    // Written before the event is raised, so listeners read the new value.
    isActive = aValue;
    EventActivityChanged.Invoke(*this);
}

void InteractiveBehaviour::Describe(Platform::TypeBuilder<InteractiveBehaviour>& aType) {
    aType.Base<Platform::SceneComponent>().Name("InteractiveBehaviour");
    aType.Field("isActive", &InteractiveBehaviour::isActive).Serialized();
    aType.Field("isOnce", &InteractiveBehaviour::isOnce).Serialized();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::InteractiveBehaviour)
