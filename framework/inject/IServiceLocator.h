#pragma once
#include <memory>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace Kelmont {

/// Finds registered objects by requested type and key. An empty key stands for "no key".
class IServiceLocator {
public:
    virtual ~IServiceLocator() = default;

    /// The object registered for aType under aKey, already converted to aType (the pointer held
    /// is an aType*). For a singleton the container keeps ownership; a transient belongs to the
    /// caller. nullptr after an error naming the type and key.
    [[nodiscard]] virtual std::shared_ptr<void> Resolve(std::type_index aType, std::string_view aKey = {}) = 0;

    template <class T>
    [[nodiscard]] std::shared_ptr<T> Resolve(std::string_view aKey = {}) {
        return std::static_pointer_cast<T>(Resolve(std::type_index(typeid(T)), aKey));
    }
};

} // namespace Kelmont
