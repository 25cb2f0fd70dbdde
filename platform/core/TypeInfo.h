#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/FieldInfo.h"
#include "platform/core/Object.h"
#include "platform/core/ValueInfo.h"

namespace Platform {

/// The runtime description of a C++ type: its name, bases, described members with their marks,
/// and how to make one. It serves scene and data loading (type by name, serialized fields),
/// `Instantiate` (copying serialized fields, remapping references), the dependency injector
/// (inject-marked members), the JSON record mapper (JSON keys) and preference marks.
///
/// A type describes itself once, on first use, through a static function:
///
///     struct Health : Platform::SceneComponent {
///         float value = 100.0f; // hit points, >= 0
///         LevelManager* levels = nullptr;
///         static void Describe(Platform::TypeBuilder<Health>& aType) {
///             aType.Base<Platform::SceneComponent>();
///             aType.Field("value", &Health::value).Serialized().Json("value");
///             aType.Field("levels", &Health::levels).Inject();
///         }
///     };
///     PLATFORM_REGISTER_TYPE(Health) // in Health.cpp: findable by name before first use
///
/// A type without `Describe` still gets a description (name, no fields) from `Get<T>()`.
/// Descriptions live as long as the program; pointers to them stay valid. Thread-safe.
class TypeInfo {
public:
    TypeInfo(const TypeInfo&) = delete; // fields and registry entries point back into it
    TypeInfo& operator=(const TypeInfo&) = delete;

    /// The description of T, made (and registered) on the first call.
    template <class T>
    [[nodiscard]] static const TypeInfo& Get();
    /// A registered type by its short name ("Health") or full name ("Vexmire::Health"); nullptr when none.
    [[nodiscard]] static const TypeInfo* Find(std::string_view aName);
    [[nodiscard]] static const TypeInfo* Find(std::type_index aType);
    /// The description of an object's dynamic type; nullptr when that type was never registered.
    [[nodiscard]] static const TypeInfo* Of(const Object& aObject) { return Find(std::type_index(typeid(aObject))); }
    /// A C++ name as people read it ("Vexmire::Health" for a typeid name).
    [[nodiscard]] static std::string Demangled(const char* aName) { return Demangle(aName); }
    /// Every registered type, in registration order.
    [[nodiscard]] static std::vector<const TypeInfo*> All();

    /// The name data files use (short, without namespaces, unless Describe set another).
    [[nodiscard]] const std::string& Name() const { return _name; }
    /// The C++ name with namespaces.
    [[nodiscard]] const std::string& FullName() const { return _fullName; }
    [[nodiscard]] std::type_index Type() const { return _type; }
    /// Direct bases named by `Base<B>()`, in order.
    [[nodiscard]] const std::vector<const TypeInfo*>& Bases() const { return _bases; }
    /// True for this type and every type it names as a base, directly or not.
    [[nodiscard]] bool IsA(const TypeInfo& aOther) const;
    [[nodiscard]] bool IsObject() const { return _isObject; }

    /// Every described member: the bases' (in base order) before the type's own, each in the order
    /// described. Fields are valid as long as the program.
    [[nodiscard]] const std::vector<FieldInfo>& Fields() const { return _fields; }
    /// Only the members this type itself declares.
    [[nodiscard]] std::vector<const FieldInfo*> DeclaredFields() const;
    /// Members carrying a mark, in field order.
    [[nodiscard]] std::vector<const FieldInfo*> FieldsWith(FieldMark aMark) const;
    /// The first field of that name (own fields win over a base's of the same name); nullptr when none.
    [[nodiscard]] const FieldInfo* FindField(std::string_view aName) const;
    [[nodiscard]] const FieldInfo* FindFieldByJsonKey(std::string_view aKey) const;

    /// Whether `Create` can make one: default constructible and not abstract.
    [[nodiscard]] bool CanCreate() const { return static_cast<bool>(_create); }
    /// A new default-constructed value; nullptr when the type cannot be made.
    [[nodiscard]] std::shared_ptr<void> Create() const { return _create ? _create() : nullptr; }
    /// A new object, for `Object` types; nullptr otherwise. The caller owns it.
    [[nodiscard]] std::unique_ptr<Object> CreateObject() const { return _createObject ? _createObject() : nullptr; }

    /// The address of aObject as this type (dynamic_cast), for field access; nullptr when aObject
    /// is not one. Only for `Object` types.
    [[nodiscard]] void* Self(Object* aObject) const { return _self ? _self(aObject) : nullptr; }
    [[nodiscard]] const void* Self(const Object* aObject) const { return Self(const_cast<Object*>(aObject)); }
    /// The object at aSelf (an address of this type) as an `Object`; nullptr for other types.
    [[nodiscard]] Object* AsObject(void* aSelf) const { return _asObject ? _asObject(aSelf) : nullptr; }

    /// Copies every field carrying aMark from aFrom to aTo (both of this type). Fields that cannot be
    /// copied are skipped.
    void CopyFields(void* aTo, const void* aFrom, FieldMark aMark = FieldMark::Serialized) const;

private:
    template <class T>
    friend class TypeBuilder;
    template <class T>
    friend const TypeInfo& Detail_BuildType();

    explicit TypeInfo(std::type_index aType) : _type(aType) {}
    static TypeInfo& Register(std::unique_ptr<TypeInfo> aInfo);
    static std::string Demangle(const char* aName);
    static std::string ShortName(const std::string& aFullName);

    std::type_index _type;
    std::string _name;
    std::string _fullName;
    std::vector<const TypeInfo*> _bases;
    std::vector<FieldInfo> _fields;
    size_t _ownFieldsBegin = 0; // _fields before this index come from bases
    bool _isObject = false;
    std::function<std::shared_ptr<void>()> _create;
    std::function<std::unique_ptr<Object>()> _createObject;
    void* (*_self)(Object*) = nullptr;
    Object* (*_asObject)(void*) = nullptr;
};

/// What `Describe` receives: names the type's bases and members. Call `Base` before `Field`.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& aInfo) : _info(aInfo) {}

    /// Replaces the name data files use for the type.
    TypeBuilder& Name(std::string aName) {
        _info._name = std::move(aName);
        return *this;
    }

    /// Names a base: its described members become this type's too (ahead of the own ones), and
    /// `IsA` matches it.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>() needs a base of the described type");
        const TypeInfo& base = TypeInfo::Get<B>();
        _info._bases.push_back(&base);
        std::vector<FieldInfo> inherited;
        for (const FieldInfo& field : base.Fields()) {
            FieldInfo copy = field;
            if (field._address) {
                copy._address = [inner = field._address](void* aObject) { return inner(Up<B>(aObject)); };
            }
            if (field._read) {
                copy._read = [inner = field._read](const void* aObject, void* aOut) { inner(Up<B>(const_cast<void*>(aObject)), aOut); };
            }
            if (field._write) {
                copy._write = [inner = field._write](void* aObject, const void* aIn) { inner(Up<B>(aObject), aIn); };
            }
            inherited.push_back(std::move(copy));
        }
        const auto at = _info._fields.begin() + static_cast<std::ptrdiff_t>(_info._ownFieldsBegin);
        _info._fields.insert(at, inherited.begin(), inherited.end());
        _info._ownFieldsBegin += inherited.size();
        return *this;
    }

    /// Describes a data member: `Field("speed", &Walker::speed)`. A member of a base that the base
    /// does not describe itself may be named here too.
    template <class C, class V>
    requires std::is_base_of_v<C, T> FieldInfo& Field(std::string aName, V C::*aMember) {
        return Add(FieldInfo(
            std::move(aName), ValueInfoOf<V>(), &_info, [aMember](void* aObject) -> void* { return &(Self(aObject)->*aMember); },
            ReaderFor<V>([aMember](const T* aObject, V& aOut) { aOut = aObject->*aMember; }),
            WriterFor<V>([aMember](T* aObject, const V& aValue) { aObject->*aMember = aValue; })));
    }

    /// Describes a property reached through a setter (returning anything) and an optional getter.
    template <class C, class R, class P>
    requires std::is_base_of_v<C, T> FieldInfo& Property(std::string aName, R (C::*aSetter)(P)) {
        using V = std::remove_cvref_t<P>;
        return Add(FieldInfo(std::move(aName), ValueInfoOf<V>(), &_info, nullptr, nullptr,
                             [aSetter](void* aObject, const void* aIn) { (Self(aObject)->*aSetter)(*static_cast<const V*>(aIn)); }));
    }
    template <class C, class G, class R, class P>
    requires std::is_base_of_v<C, T> FieldInfo& Property(std::string aName, G (C::*aGetter)() const, R (C::*aSetter)(P)) {
        using V = std::remove_cvref_t<P>;
        static_assert(std::is_same_v<std::remove_cvref_t<G>, V>, "getter and setter must agree on the type");
        FieldInfo& field = Property(std::move(aName), aSetter);
        field._read = [aGetter](const void* aObject, void* aOut) {
            *static_cast<V*>(aOut) = (Self(const_cast<void*>(aObject))->*aGetter)();
        };
        return field;
    }

private:
    static T* Self(void* aObject) { return static_cast<T*>(aObject); }
    template <class B>
    static void* Up(void* aObject) {
        return static_cast<B*>(static_cast<T*>(aObject));
    }
    template <class V, class F>
    static FieldInfo::ReadFn ReaderFor(F aRead) {
        if constexpr (std::is_copy_assignable_v<V>) {
            return [aRead](const void* aObject, void* aOut) { aRead(static_cast<const T*>(aObject), *static_cast<V*>(aOut)); };
        } else {
            return nullptr;
        }
    }
    template <class V, class F>
    static FieldInfo::WriteFn WriterFor(F aAssign) {
        if constexpr (std::is_copy_assignable_v<V>) {
            return [aAssign](void* aObject, const void* aIn) { aAssign(Self(aObject), *static_cast<const V*>(aIn)); };
        } else {
            return nullptr;
        }
    }
    FieldInfo& Add(FieldInfo aField) {
        _info._fields.push_back(std::move(aField));
        return _info._fields.back();
    }

    TypeInfo& _info;
};

template <class T>
const TypeInfo& Detail_BuildType() {
    auto info = std::unique_ptr<TypeInfo>(new TypeInfo(std::type_index(typeid(T))));
    info->_fullName = TypeInfo::Demangle(typeid(T).name());
    info->_name = TypeInfo::ShortName(info->_fullName);
    info->_isObject = std::is_base_of_v<Object, T>;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info->_create = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
        if constexpr (std::is_base_of_v<Object, T>) {
            info->_createObject = []() -> std::unique_ptr<Object> { return std::make_unique<T>(); };
        }
    }
    if constexpr (std::is_base_of_v<Object, T>) {
        info->_self = [](Object* aObject) -> void* { return aObject == nullptr ? nullptr : dynamic_cast<T*>(aObject); };
        info->_asObject = [](void* aSelf) -> Object* { return static_cast<Object*>(static_cast<T*>(aSelf)); };
    }
    if constexpr (Described<T>) {
        TypeBuilder<T> builder(*info);
        T::Describe(builder);
    }
    return TypeInfo::Register(std::move(info));
}

template <class T>
const TypeInfo& TypeInfo::Get() {
    static_assert(std::is_class_v<T>, "only classes are described");
    static const TypeInfo& info = Detail_BuildType<std::remove_cv_t<T>>();
    return info;
}

namespace Detail {
template <class U>
const TypeInfo* RecordOf() {
    return &TypeInfo::Get<U>();
}
} // namespace Detail

} // namespace Platform

#define PLATFORM_TYPE_CONCAT_INNER(a, b) a##b
#define PLATFORM_TYPE_CONCAT(a, b) PLATFORM_TYPE_CONCAT_INNER(a, b)
/// Registers a type at start-up so scene and data files can name it before any code uses it.
/// Put it in the type's .cpp, at namespace scope.
#define PLATFORM_REGISTER_TYPE(...)                                                                                                        \
    namespace {                                                                                                                            \
    [[maybe_unused]] const ::Platform::TypeInfo& PLATFORM_TYPE_CONCAT(vexmireRegisteredType_,                                              \
                                                                      __COUNTER__) = ::Platform::TypeInfo::Get<__VA_ARGS__>();             \
    }
