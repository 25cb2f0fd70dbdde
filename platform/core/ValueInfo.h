#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/EnumInfo.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace Platform {

struct Vec2;
struct Vec3;
struct Vec4;
struct Quat;
struct Color;
struct Color32;
struct Rect;
struct Bounds;
struct LayerMask;
class Curve;
class Gradient;
class TypeInfo;

/// What a described member holds, so a mapper can read and write it without knowing the C++ type.
enum class ValueKind {
    Unsupported, // anything else; copied by Instantiate, skipped by mappers
    Bool,
    Int,   // int32_t
    Int64, // int64_t
    Float,
    Double,
    String, // std::string
    Enum,   // any enumeration, stored through its 64-bit value
    Vec2,
    Vec3,
    Vec4,
    Quat,
    Color,
    Color32,
    Rect,
    Bounds,
    LayerMask,
    Curve,
    Gradient,
    List,          // std::vector<E> or std::array<E, N>; see `element`
    Record,        // a value type with a static Describe; see `record`
    ObjectPointer, // U* with U an Object (or an interface of one); not owned
    ObjectRef,     // Ref<U>
    SharedObject,  // std::shared_ptr<U> with U an Object (assets)
    Pointer,       // U* of any other type (injected services)
    SharedPointer, // std::shared_ptr<U> of any other type
};

[[nodiscard]] const char* ToString(ValueKind aKind);

/// The type-erased description of one value type. Every operation takes the address of a value
/// of exactly `type`; operations that do not apply to the kind are nullptr.
struct ValueInfo {
    ValueKind kind = ValueKind::Unsupported;
    std::type_index type = typeid(void);
    std::type_index pointee = typeid(void); // pointer kinds: the pointed-to type as declared

    void (*copy)(void* aTo, const void* aFrom) = nullptr; // copy-assigns; nullptr when not copyable
    std::shared_ptr<void> (*make)() = nullptr;            // a default value; nullptr when there is none

    // Enum
    const EnumInfo* enumInfo = nullptr; // nullptr: numbers only
    int64_t (*getEnum)(const void* aValue) = nullptr;
    void (*setEnum)(void* aValue, int64_t aNumber) = nullptr;

    // Record (and the pointee of the pointer kinds, when it is described): the type's description.
    const TypeInfo* (*record)() = nullptr;

    // List
    const ValueInfo* element = nullptr;
    size_t (*size)(const void* aList) = nullptr;
    bool (*resize)(void* aList, size_t aCount) = nullptr; // false for a fixed-size array of another size
    void* (*at)(void* aList, size_t aIndex) = nullptr;
    const void* (*atConst)(const void* aList, size_t aIndex) = nullptr;

    // ObjectPointer, ObjectRef, SharedObject: the object held (nullptr for none or destroyed), and
    // assignment from an object, which fails (and stores none) when it is not of the pointee type.
    Object* (*getObject)(const void* aValue) = nullptr;
    bool (*setObject)(void* aValue, Object* aObject) = nullptr;
    bool (*accepts)(const Object* aObject) = nullptr;
    // SharedObject only.
    std::shared_ptr<Object> (*getShared)(const void* aValue) = nullptr;
    bool (*setShared)(void* aValue, const std::shared_ptr<Object>& aObject) = nullptr;

    // Pointer kinds (all five): assign from a pointer already converted to the pointee type (a
    // `U*` passed as void*). SharedObject and SharedPointer take the owner through setSharedPointer.
    void (*setPointer)(void* aValue, void* aPointee) = nullptr;
    void (*setSharedPointer)(void* aValue, const std::shared_ptr<void>& aPointee) = nullptr;
    void* (*getPointer)(const void* aValue) = nullptr; // the pointee as U*, or nullptr

    [[nodiscard]] bool IsObjectKind() const {
        return kind == ValueKind::ObjectPointer || kind == ValueKind::ObjectRef || kind == ValueKind::SharedObject;
    }
    [[nodiscard]] bool IsPointerKind() const { return IsObjectKind() || kind == ValueKind::Pointer || kind == ValueKind::SharedPointer; }
};

template <class T>
const ValueInfo& ValueInfoOf();

/// A type with `static void Describe(TypeBuilder<T>&)`.
template <class T>
class TypeBuilder;
template <class T>
concept Described = requires(TypeBuilder<T>& aBuilder) {
    T::Describe(aBuilder);
};

namespace Detail {

template <class T>
struct IsStdVector : std::false_type {};
template <class E, class A>
struct IsStdVector<std::vector<E, A>> : std::true_type {};
template <class T>
struct IsStdArray : std::false_type {};
template <class E, size_t N>
struct IsStdArray<std::array<E, N>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class U>
struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {};

template <class U>
constexpr bool IsObjectLike = std::is_base_of_v<Object, U> || std::is_polymorphic_v<U>;

template <class U>
Object* ToObject(U* aPointer) {
    if (aPointer == nullptr)
        return nullptr;
    if constexpr (std::is_base_of_v<Object, U>) {
        return const_cast<Object*>(static_cast<const Object*>(aPointer));
    } else {
        return const_cast<Object*>(dynamic_cast<const Object*>(aPointer));
    }
}

template <class U>
U* FromObject(Object* aObject) {
    if (aObject == nullptr)
        return nullptr;
    return dynamic_cast<U*>(aObject);
}

template <class U>
const TypeInfo* RecordOf();

template <class T>
ValueInfo MakeValueInfo() {
    ValueInfo info;
    info.type = typeid(T);
    if constexpr (std::is_copy_assignable_v<T>) {
        info.copy = [](void* aTo, const void* aFrom) { *static_cast<T*>(aTo) = *static_cast<const T*>(aFrom); };
    }
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info.make = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
    }
    if constexpr (std::is_same_v<T, bool>) {
        info.kind = ValueKind::Bool;
    } else if constexpr (std::is_same_v<T, int32_t>) {
        info.kind = ValueKind::Int;
    } else if constexpr (std::is_same_v<T, int64_t>) {
        info.kind = ValueKind::Int64;
    } else if constexpr (std::is_same_v<T, float>) {
        info.kind = ValueKind::Float;
    } else if constexpr (std::is_same_v<T, double>) {
        info.kind = ValueKind::Double;
    } else if constexpr (std::is_same_v<T, std::string>) {
        info.kind = ValueKind::String;
    } else if constexpr (std::is_enum_v<T>) {
        info.kind = ValueKind::Enum;
        info.enumInfo = EnumInfoOf<T>();
        info.getEnum = [](const void* aValue) { return static_cast<int64_t>(*static_cast<const T*>(aValue)); };
        info.setEnum = [](void* aValue, int64_t aNumber) { *static_cast<T*>(aValue) = static_cast<T>(aNumber); };
    } else if constexpr (std::is_same_v<T, Vec2>) {
        info.kind = ValueKind::Vec2;
    } else if constexpr (std::is_same_v<T, Vec3>) {
        info.kind = ValueKind::Vec3;
    } else if constexpr (std::is_same_v<T, Vec4>) {
        info.kind = ValueKind::Vec4;
    } else if constexpr (std::is_same_v<T, Quat>) {
        info.kind = ValueKind::Quat;
    } else if constexpr (std::is_same_v<T, Color>) {
        info.kind = ValueKind::Color;
    } else if constexpr (std::is_same_v<T, Color32>) {
        info.kind = ValueKind::Color32;
    } else if constexpr (std::is_same_v<T, Rect>) {
        info.kind = ValueKind::Rect;
    } else if constexpr (std::is_same_v<T, Bounds>) {
        info.kind = ValueKind::Bounds;
    } else if constexpr (std::is_same_v<T, LayerMask>) {
        info.kind = ValueKind::LayerMask;
    } else if constexpr (std::is_same_v<T, Curve>) {
        info.kind = ValueKind::Curve;
    } else if constexpr (std::is_same_v<T, Gradient>) {
        info.kind = ValueKind::Gradient;
    } else if constexpr (IsStdVector<T>::value || IsStdArray<T>::value) {
        using E = typename T::value_type;
        info.kind = ValueKind::List;
        info.element = &ValueInfoOf<E>();
        info.size = [](const void* aList) { return static_cast<const T*>(aList)->size(); };
        info.resize = [](void* aList, size_t aCount) {
            if constexpr (IsStdVector<T>::value) {
                static_cast<T*>(aList)->resize(aCount);
                return true;
            } else {
                return aCount == static_cast<T*>(aList)->size();
            }
        };
        info.at = [](void* aList, size_t aIndex) -> void* { return &(*static_cast<T*>(aList))[aIndex]; };
        info.atConst = [](const void* aList, size_t aIndex) -> const void* { return &(*static_cast<const T*>(aList))[aIndex]; };
    } else if constexpr (IsRef<T>::value) {
        using U = typename T::ElementType;
        info.kind = ValueKind::ObjectRef;
        info.pointee = typeid(U);
        info.getObject = [](const void* aValue) { return ToObject(static_cast<const T*>(aValue)->Get()); };
        info.setObject = [](void* aValue, Object* aObject) {
            U* typed = FromObject<U>(aObject);
            *static_cast<T*>(aValue) = T(typed);
            return typed != nullptr || aObject == nullptr;
        };
        info.accepts = [](const Object* aObject) { return dynamic_cast<const U*>(aObject) != nullptr; };
        info.setPointer = [](void* aValue, void* aPointee) { *static_cast<T*>(aValue) = T(static_cast<U*>(aPointee)); };
        info.setSharedPointer = [](void* aValue, const std::shared_ptr<void>& aPointee) {
            *static_cast<T*>(aValue) = T(static_cast<U*>(aPointee.get()));
        };
        info.getPointer = [](const void* aValue) -> void* {
            return const_cast<std::remove_const_t<U>*>(static_cast<const T*>(aValue)->Get());
        };
        if constexpr (Described<std::remove_const_t<U>>)
            info.record = &RecordOf<std::remove_const_t<U>>;
    } else if constexpr (IsSharedPtr<T>::value) {
        using U = typename T::element_type;
        info.pointee = typeid(U);
        info.setSharedPointer = [](void* aValue, const std::shared_ptr<void>& aPointee) {
            *static_cast<T*>(aValue) = std::static_pointer_cast<U>(aPointee);
        };
        info.setPointer = nullptr; // a shared owner cannot be made from a bare pointer
        info.getPointer = [](const void* aValue) -> void* {
            return const_cast<std::remove_const_t<U>*>(static_cast<const T*>(aValue)->get());
        };
        if constexpr (IsObjectLike<U>) {
            info.kind = ValueKind::SharedObject;
            info.getObject = [](const void* aValue) { return ToObject(static_cast<const T*>(aValue)->get()); };
            info.accepts = [](const Object* aObject) { return dynamic_cast<const U*>(aObject) != nullptr; };
            info.getShared = [](const void* aValue) -> std::shared_ptr<Object> {
                const T& value = *static_cast<const T*>(aValue);
                return std::shared_ptr<Object>(value, ToObject(value.get()));
            };
            info.setShared = [](void* aValue, const std::shared_ptr<Object>& aObject) {
                U* typed = FromObject<U>(aObject.get());
                *static_cast<T*>(aValue) = typed != nullptr ? T(aObject, typed) : T();
                return typed != nullptr || aObject == nullptr;
            };
        } else {
            info.kind = ValueKind::SharedPointer;
        }
        if constexpr (Described<std::remove_const_t<U>>)
            info.record = &RecordOf<std::remove_const_t<U>>;
    } else if constexpr (std::is_pointer_v<T> && std::is_class_v<std::remove_pointer_t<T>>) {
        using U = std::remove_pointer_t<T>;
        info.pointee = typeid(U);
        info.setPointer = [](void* aValue, void* aPointee) { *static_cast<T*>(aValue) = static_cast<U*>(aPointee); };
        info.setSharedPointer = [](void* aValue, const std::shared_ptr<void>& aPointee) {
            *static_cast<T*>(aValue) = static_cast<U*>(aPointee.get());
        };
        info.getPointer = [](const void* aValue) -> void* { return const_cast<std::remove_const_t<U>*>(*static_cast<const T*>(aValue)); };
        if constexpr (IsObjectLike<U>) {
            info.kind = ValueKind::ObjectPointer;
            info.getObject = [](const void* aValue) { return ToObject(*static_cast<const T*>(aValue)); };
            info.setObject = [](void* aValue, Object* aObject) {
                U* typed = FromObject<U>(aObject);
                *static_cast<T*>(aValue) = typed;
                return typed != nullptr || aObject == nullptr;
            };
            info.accepts = [](const Object* aObject) { return dynamic_cast<const U*>(aObject) != nullptr; };
        } else {
            info.kind = ValueKind::Pointer;
        }
        if constexpr (Described<std::remove_const_t<U>>)
            info.record = &RecordOf<std::remove_const_t<U>>;
    } else if constexpr (Described<T>) {
        info.kind = ValueKind::Record;
        info.record = &RecordOf<T>;
    }
    return info;
}

} // namespace Detail

/// The description of value type T, made once.
template <class T>
const ValueInfo& ValueInfoOf() {
    static const ValueInfo info = Detail::MakeValueInfo<T>();
    return info;
}

} // namespace Platform
