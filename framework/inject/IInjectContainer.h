#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/TypeInfo.h"

namespace Kelmont {

/// One registration as the container receives it: what is requested, what implements it, how
/// it lives and under which key.
struct DIRegistration {
    using Upcast = void* (*)(void* aImplementation); // an implementation address to the requested type's

    const Platform::TypeInfo* interfaceType = nullptr; // nullptr: the implementation is requested as itself
    const Platform::TypeInfo* type = nullptr;          // the implementation
    bool singleton = false;
    std::shared_ptr<void> instance; // a singleton given up front (pointing at a `type`); may own nothing
    std::string key;                // empty: no key
    Upcast upcast = nullptr;
};

/// Registers implementations by requested type and key. Every form returns false after the
/// error "Register type is failed!" (a key already taken for the requested type, or an
/// implementation type registered before); a failed registration changes nothing.
class IInjectContainer {
public:
    virtual ~IInjectContainer() = default;

    virtual bool Register(const DIRegistration& aRegistration) = 0;

    /// T for itself, a new object on every request.
    template <class T>
    bool Register() {
        return Register(Make<T, T>(false, nullptr, {}));
    }
    /// TClass for TInterface under aKey, a new object on every request.
    template <class TInterface, class TClass>
    bool Register(std::string_view aKey = {}) {
        return Register(Make<TInterface, TClass>(false, nullptr, aKey));
    }
    /// T for itself, made (and injected) on its first request, then always that one.
    template <class T>
    bool RegisterSingleton() {
        return Register(Make<T, T>(true, nullptr, {}));
    }
    /// T for itself under aKey: the given object, which the container then shares ownership of.
    /// The object is not injected by this.
    template <class T>
    bool RegisterSingleton(std::shared_ptr<T> aInstance, std::string_view aKey = {}) {
        return Register(Make<T, T>(true, std::static_pointer_cast<void>(std::move(aInstance)), aKey));
    }
    /// As above for an object owned elsewhere (a scene component, the composition root itself),
    /// which must outlive every use of the container.
    template <class T>
    bool RegisterSingleton(T& aInstance, std::string_view aKey = {}) {
        return Register(Make<T, T>(true, std::shared_ptr<void>(std::shared_ptr<void>(), static_cast<void*>(&aInstance)), aKey));
    }
    /// TClass for TInterface under aKey, made on its first request, then always that one.
    template <class TInterface, class TClass>
    bool RegisterSingleton(std::string_view aKey = {}) {
        return Register(Make<TInterface, TClass>(true, nullptr, aKey));
    }

private:
    template <class TInterface, class TClass>
    static DIRegistration Make(bool aSingleton, std::shared_ptr<void> aInstance, std::string_view aKey) {
        static_assert(std::is_base_of_v<TInterface, TClass> || std::is_same_v<TInterface, TClass>,
                      "the implementation must derive from the requested type");
        DIRegistration registration;
        if constexpr (!std::is_same_v<TInterface, TClass>)
            registration.interfaceType = &Platform::TypeInfo::Get<TInterface>();
        registration.type = &Platform::TypeInfo::Get<TClass>();
        registration.singleton = aSingleton;
        registration.instance = std::move(aInstance);
        registration.key = std::string(aKey);
        registration.upcast = [](void* aImplementation) -> void* {
            return static_cast<TInterface*>(static_cast<TClass*>(aImplementation));
        };
        return registration;
    }
};

} // namespace Kelmont
