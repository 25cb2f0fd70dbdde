#pragma once
#include "platform/core/TypeInfo.h"

namespace Kelmont {

/// Fills the inject-marked members of an object.
class IInjector {
public:
    virtual ~IInjector() = default;

    /// Fills the members that aType declares or inherits (not those of the object's actual class)
    /// on aObject, an address of an aType: fields first, then properties. Returns aObject, or
    /// nullptr after an error (members filled before the failing one keep their values).
    virtual void* Inject(const Platform::TypeInfo& aType, void* aObject) = 0;

    template <class T>
    T* Inject(T* aObject) {
        return static_cast<T*>(Inject(Platform::TypeInfo::Get<T>(), static_cast<void*>(aObject)));
    }
};

} // namespace Kelmont
