#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

namespace Platform {

class SceneObject;
class Transform;
class Routine;

/// Identifies a running routine for `StopRoutine`; 0 is none.
using RoutineId = uint64_t;

/// Base of every component of a scene object. The engine calls the `On…` callbacks:
/// - `OnWake` once, the first time the object is active in the hierarchy (also for a component
///   that is switched off by its own enabled flag);
/// - `OnSwitchOn` / `OnSwitchOff` in pairs, whenever the component becomes (or stops being) both
///   enabled and active in the hierarchy;
/// - `OnStart` once, before the component's first frame or fixed-step callback;
/// - `OnFrame`, `OnFixedStep`, `OnAfterFrame` while switched on and started;
/// - `OnDestroyed` once, at the end of the frame of its `Destroy` (only if it woke);
/// - `OnAppPause`, `OnBecameVisible`, `OnBecameInvisible` when the application or a renderer says so.
/// Components are created by `SceneObject::AddComponent` (or by loading, or `Instantiate`) and
/// owned by their object; hold other objects' components as `Ref<T>`.
class SceneComponent : public Object {
public:
    SceneComponent() = default;
    ~SceneComponent() override;
    SceneComponent(const SceneComponent&) = delete; // copies are made by Instantiate, through the registry
    SceneComponent& operator=(const SceneComponent&) = delete;

    /// The owning object; set before any callback runs and valid for the component's whole life.
    [[nodiscard]] SceneObject& GetSceneObject() const { return *_object; }
    [[nodiscard]] Transform& GetTransform() const;
    /// A component's name is its object's.
    [[nodiscard]] const std::string& GetName() const override;
    void SetName(std::string aName) override;

    /// The own enabled flag ("enabled" in scene files). Switching it calls OnSwitchOn/OnSwitchOff
    /// when the object is active in the hierarchy. Routines keep running while only this is off.
    [[nodiscard]] bool IsEnabled() const { return _enabled; }
    SceneComponent& SetEnabled(bool aEnabled);
    /// Enabled, on an object active in the hierarchy, and not destroyed.
    [[nodiscard]] bool IsActiveAndEnabled() const { return _switchedOn; }
    [[nodiscard]] bool IsAwake() const { return _awake; }
    [[nodiscard]] bool IsStarted() const { return _started; }
    /// Destroy was called; the component is removed at the end of the frame.
    [[nodiscard]] bool IsDestroyPending() const { return _destroyPending; }

    template <class T>
    [[nodiscard]] T* GetComponent() const;

    /// Starts a routine owned by this component and runs it up to its first wait. It ends when it
    /// returns, when `StopRoutine` names it, or when the object stops being active in the hierarchy
    /// or the component is destroyed. On an inactive object it is refused with a warning (0).
    RoutineId StartRoutine(Routine aRoutine);
    void StopRoutine(RoutineId aId);
    void StopAllRoutines();

    // Engine callbacks (see the class comment). Public so engine modules (renderers, the
    // application) can deliver theirs; game code does not call them.
    virtual void OnWake() {}
    virtual void OnSwitchOn() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnFixedStep() {}
    virtual void OnAfterFrame() {}
    virtual void OnSwitchOff() {}
    virtual void OnDestroyed() {}
    virtual void OnAppPause(bool aPaused) { (void)aPaused; }
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    static void Describe(TypeBuilder<SceneComponent>& aType) { aType.Name("SceneComponent"); }

private:
    friend class SceneObject;
    friend class SceneRuntime;
    friend class TemplateCopier;

    SceneObject* _object = nullptr;
    uint64_t _sequence = 0;  // creation order, ties the execution order
    int _executionOrder = 0; // from the project's script execution order
    bool _enabled = true;
    bool _awake = false;
    bool _switchedOn = false;
    bool _started = false;
    bool _startQueued = false;
    bool _registered = false; // in the runtime's callback list
    bool _destroyPending = false;
    bool _destroyedCalled = false;
};

} // namespace Platform
