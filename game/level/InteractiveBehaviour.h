#pragma once
#include <string>
#include <vector>

#include "framework/core/KelEvent.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class SceneObject;
}

namespace Vexmire {

/// The contract of a callable level object. A call carries the caller (the scene object on whose
/// behalf it is made; nullptr for none), a port naming the operation ("" for no port) and an
/// arguments string, read only by the few objects that take arguments.
class IActionBehaviour {
public:
    virtual ~IActionBehaviour() = default;
    /// Whether the call was accepted.
    virtual bool CallAction(Platform::SceneObject* aCaller, const std::string& aPort, const std::string& aArguments) = 0;
    /// The object's port names, "Default" first; empty when it ignores the port.
    [[nodiscard]] virtual std::vector<std::string> Ports() const = 0;
    /// Whether it tells ports apart.
    [[nodiscard]] virtual bool IsSupportPorts() const = 0;
    /// Whether it reads the arguments string.
    [[nodiscard]] virtual bool IsSupportArgs() const = 0;
};

/// A component beside a plain `InteractiveBehaviour` that receives the calls made to it.
class IActionReciever {
public:
    virtual ~IActionReciever() = default;
    virtual bool CallAction(Platform::SceneObject* aCaller, const std::string& aPort, const std::string& aArguments) = 0;
};

/// The base of every scriptable level object. A plain one placed in a level is a relay: an
/// accepted call is logged at verbose level and forwarded to the `IActionReciever` components of
/// its object, in component order.
///
/// An object acts only while `isActive`; a one-time object (`isOnce`) switches itself inactive
/// after its first accepted call. Subclasses that have their own start step run this one first.
class InteractiveBehaviour : public Platform::SceneComponent, public IActionBehaviour {
public:
    /// Raised with the behaviour after `isActive` changed through `SetActivity`.
    Kelmont::KelEvent<InteractiveBehaviour&> EventActivityChanged;
    bool isActive = false; // accepts calls
    bool isOnce = false;   // one-time object

    /// Caches the receivers on the object.
    void OnStart() override;

    /// Inactive: false and nothing else. Otherwise logs the call, forwards it to every receiver
    /// (their results ignored), runs `SetActivity(!isOnce)` and returns true.
    bool CallAction(Platform::SceneObject* aCaller, const std::string& aPort, const std::string& aArguments) override;
    /// A new list {"Default"}.
    [[nodiscard]] std::vector<std::string> Ports() const override;
    [[nodiscard]] bool IsSupportPorts() const override { return false; }
    [[nodiscard]] bool IsSupportArgs() const override { return false; }
    /// Writes `isActive` and raises `EventActivityChanged`, only when the value changes.
    virtual void SetActivity(bool aValue);

    /// The receivers cached when the object started, in component order.
    [[nodiscard]] const std::vector<Platform::Ref<IActionReciever>>& Receivers() const { return _behaviors; }

    static void Describe(Platform::TypeBuilder<InteractiveBehaviour>& aType);

private:
    std::vector<Platform::Ref<IActionReciever>> _behaviors;
};

} // namespace Vexmire
