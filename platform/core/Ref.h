#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/core/Object.h"

namespace Platform {

/// A weak handle to an object the holder does not own (a target, an owner of a callback, an
/// alert entity). It reads as none once the object is destroyed, so test it before each use:
///
///     if (auto* target = _target.Get()) { ... }
///
/// T may be an `Object` type or an interface implemented by one (found by `dynamic_cast`).
/// Main thread only.
template <class T>
class Ref {
public:
    using ElementType = T;

    Ref() = default;
    Ref(std::nullptr_t) {}               // NOLINT(google-explicit-constructor): a Ref reads like a pointer
    Ref(T* aObject) : _object(aObject) { // NOLINT(google-explicit-constructor)
        if (const Object* object = AsObject(aObject)) {
            _life = object->Life();
        } else {
            _object = nullptr;
        }
    }
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& aOther)
        : Ref(static_cast<T*>(aOther.Get())) {} // NOLINT(google-explicit-constructor)

    /// The object, or nullptr when the handle is empty or the object was destroyed.
    [[nodiscard]] T* Get() const { return _life != nullptr && _life->alive ? _object : nullptr; }
    [[nodiscard]] bool IsNone() const { return Get() == nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    /// Only after a test: a destroyed target gives nullptr here.
    T* operator->() const { return Get(); }

    void Reset() {
        _object = nullptr;
        _life.reset();
    }

    /// The same object as another type (dynamic_cast), or an empty handle.
    template <class U>
    [[nodiscard]] Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    friend bool operator==(const Ref& aA, const Ref& aB) { return aA.Get() == aB.Get(); }
    friend bool operator==(const Ref& aA, const T* aB) { return aA.Get() == aB; }
    friend bool operator==(const Ref& aA, std::nullptr_t) { return aA.Get() == nullptr; }

private:
    static const Object* AsObject(const T* aObject) {
        if (aObject == nullptr)
            return nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            return aObject;
        } else {
            return dynamic_cast<const Object*>(aObject);
        }
    }

    T* _object = nullptr;
    std::shared_ptr<Detail::ObjectLife> _life;
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

} // namespace Platform
