#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <typeindex>

#include "platform/core/ValueInfo.h"

namespace Platform {

class TypeInfo;

/// The marks a described member carries; a member may have several.
enum class FieldMark : uint32_t {
    None = 0,
    Serialized = 1u << 0, // read from scene, template and data files; copied by Instantiate
    Inject = 1u << 1,     // filled by the dependency injector (optionally under a key)
    Json = 1u << 2,       // saved by the JSON record mapper under its JSON key
    Preference = 1u << 3, // stored in the preferences store under its preference key
};

constexpr FieldMark operator|(FieldMark aA, FieldMark aB) {
    return static_cast<FieldMark>(static_cast<uint32_t>(aA) | static_cast<uint32_t>(aB));
}
constexpr bool HasMark(FieldMark aSet, FieldMark aMark) { return (static_cast<uint32_t>(aSet) & static_cast<uint32_t>(aMark)) != 0; }

/// One described member of a type: a data member (with an address) or a property (a setter,
/// optionally a getter). Every access takes the address of an object of the type whose
/// `TypeInfo` handed the field out (a base's fields are re-described for each derived type, so the
/// object pointer is always the derived one).
class FieldInfo {
public:
    using AddressFn = std::function<void*(void* aObject)>;
    using ReadFn = std::function<void(const void* aObject, void* aOut)>;
    using WriteFn = std::function<void(void* aObject, const void* aIn)>;

    FieldInfo(std::string aName, const ValueInfo& aValue, const TypeInfo* aDeclaringType, AddressFn aAddress, ReadFn aRead, WriteFn aWrite)
        : _name(std::move(aName)), _value(&aValue), _declaringType(aDeclaringType), _address(std::move(aAddress)), _read(std::move(aRead)),
          _write(std::move(aWrite)) {}

    /// The member's name as written in C++ and in scene files ("fields" of a component).
    [[nodiscard]] const std::string& Name() const { return _name; }
    [[nodiscard]] const ValueInfo& Value() const { return *_value; }
    [[nodiscard]] ValueKind Kind() const { return _value->kind; }
    [[nodiscard]] std::type_index Type() const { return _value->type; }
    /// The type that declares the member: the described type itself or one of its bases.
    [[nodiscard]] const TypeInfo& DeclaringType() const { return *_declaringType; }

    [[nodiscard]] FieldMark Marks() const { return _marks; }
    [[nodiscard]] bool Has(FieldMark aMark) const { return HasMark(_marks, aMark); }
    [[nodiscard]] bool IsSerialized() const { return Has(FieldMark::Serialized); }
    [[nodiscard]] bool IsInjected() const { return Has(FieldMark::Inject); }
    /// The registration key of an injected member; empty for none.
    [[nodiscard]] const std::string& InjectKey() const { return _injectKey; }
    /// The member's name in saved JSON records; empty unless marked Json.
    [[nodiscard]] const std::string& JsonKey() const { return _jsonKey; }
    /// The preferences-store key; empty unless marked Preference.
    [[nodiscard]] const std::string& PreferenceKey() const { return _preferenceKey; }

    /// A property is reached through functions only: no address, maybe no getter.
    [[nodiscard]] bool IsProperty() const { return !_address; }
    [[nodiscard]] bool CanRead() const { return static_cast<bool>(_read); }
    [[nodiscard]] bool CanWrite() const { return static_cast<bool>(_write); }

    /// The member inside aObject, or nullptr for a property.
    [[nodiscard]] void* Address(void* aObject) const { return _address ? _address(aObject) : nullptr; }
    [[nodiscard]] const void* Address(const void* aObject) const { return _address ? _address(const_cast<void*>(aObject)) : nullptr; }

    /// Copies the value into aOut (a value of `Type()`); false when the member cannot be read.
    bool Read(const void* aObject, void* aOut) const {
        if (!_read)
            return false;
        _read(aObject, aOut);
        return true;
    }
    /// Assigns from aIn (a value of `Type()`); false when the member cannot be written.
    bool Write(void* aObject, const void* aIn) const {
        if (!_write)
            return false;
        _write(aObject, aIn);
        return true;
    }

    /// Typed access, checked against the member's type: nullptr when V is not the member's type
    /// or the member is a property.
    template <class V>
    [[nodiscard]] V* As(void* aObject) const {
        return std::type_index(typeid(V)) == Type() ? static_cast<V*>(Address(aObject)) : nullptr;
    }
    template <class V>
    [[nodiscard]] const V* As(const void* aObject) const {
        return std::type_index(typeid(V)) == Type() ? static_cast<const V*>(Address(aObject)) : nullptr;
    }
    /// Sets the member when V is its type; false otherwise.
    template <class V>
    bool Set(void* aObject, const V& aValue) const {
        return std::type_index(typeid(V)) == Type() && Write(aObject, &aValue);
    }

    // Marks, set while the type is described.
    FieldInfo& Serialized() { return Mark(FieldMark::Serialized); }
    FieldInfo& Inject(std::string aKey = {}) {
        _injectKey = std::move(aKey);
        return Mark(FieldMark::Inject);
    }
    FieldInfo& Json(std::string aKey) {
        _jsonKey = std::move(aKey);
        return Mark(FieldMark::Json);
    }
    FieldInfo& Preference(std::string aKey) {
        _preferenceKey = std::move(aKey);
        return Mark(FieldMark::Preference);
    }
    FieldInfo& Mark(FieldMark aMark) {
        _marks = _marks | aMark;
        return *this;
    }

private:
    friend class TypeInfo;
    template <class T>
    friend class TypeBuilder;

    std::string _name;
    const ValueInfo* _value;
    const TypeInfo* _declaringType;
    AddressFn _address;
    ReadFn _read;
    WriteFn _write;
    FieldMark _marks = FieldMark::None;
    std::string _injectKey;
    std::string _jsonKey;
    std::string _preferenceKey;
};

} // namespace Platform
