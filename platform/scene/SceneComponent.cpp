/*
 * Ties a component to its object, the routine scheduler and SceneRuntime. Names are passed to the
 * object when there is one, and changes of the enabled flag are reported to the runtime.
 */
#include "platform/scene/SceneComponent.h"

#include "platform/scene/Routine.h"
#include "platform/core/LogSink.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SceneRuntime.h"
#include "platform/scene/Transform.h"

namespace Platform {

SceneComponent::~SceneComponent() {
    MarkDestroyed();
    Routines::StopAll(*this);
    if (_registered || _startQueued)
        SceneRuntime::Get().Forget(*this);
}

Transform& SceneComponent::GetTransform() const { return _object->GetTransform(); }

const std::string& SceneComponent::GetName() const { return _object != nullptr ? _object->GetName() : _name; }

void SceneComponent::SetName(std::string aName) {
    if (_object != nullptr) {
        _object->SetName(std::move(aName));
    } else {
        _name = std::move(aName);
    }
}

SceneComponent& SceneComponent::SetEnabled(bool aEnabled) {
    if (_enabled == aEnabled)
        return *this;
    // Stored before the runtime is told; without an object the flag is just kept.
    _enabled = aEnabled;
    if (_object != nullptr)
        SceneRuntime::Get().EnabledChanged(*this);
    return *this;
}

RoutineId SceneComponent::StartRoutine(Routine aRoutine) {
    // On refusal aRoutine is destroyed on return, with none of its body run. A 0 can also come
    // from Start, when the routine ends before its first wait.
    if (_object == nullptr || !_object->IsActiveInHierarchy() || _destroyPending) {
        LogSink::Write(LogSeverity::Warning, "[SceneComponent] A routine of `" + GetName() + "` was not started: its object is not active");
        return 0;
    }
    return Routines::Start(*this, std::move(aRoutine));
}

void SceneComponent::StopRoutine(RoutineId aId) { Routines::Stop(aId); }

void SceneComponent::StopAllRoutines() { Routines::StopAll(*this); }

} // namespace Platform
