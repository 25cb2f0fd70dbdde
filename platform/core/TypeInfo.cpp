/*
 * Holds the process-wide registry of type descriptions and answers queries on them.
 * Detail_BuildType fills in a description, lets the type describe itself, then passes it to
 * Register, which takes ownership and indexes it by C++ type, full name and short name. Registry
 * access goes through one mutex, while the member functions that search bases and fields take no
 * lock and read the finished description.
 */
#include "platform/core/TypeInfo.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <unordered_map>

#include "platform/core/LogSink.h"

namespace Platform {
namespace {

struct Registry {
    std::mutex mutex;
    // Owns the descriptions. Growing the vector moves only the unique_ptrs, so the raw pointers in
    // both maps and in callers' hands stay valid.
    std::vector<std::unique_ptr<TypeInfo>> types; // registration order
    std::unordered_map<std::type_index, const TypeInfo*> byType;
    // The transparent comparator lets Find look up a string_view without building a string.
    std::map<std::string, const TypeInfo*, std::less<>> byName;
};

Registry& TheRegistry() {
    // Built on first use, because PLATFORM_REGISTER_TYPE registers from static initialisers in
    // other source files, whose order is not fixed.
    static Registry registry;
    return registry;
}

} // namespace

const char* ToString(ValueKind aKind) {
    switch (aKind) {
    case ValueKind::Unsupported: return "unsupported";
    case ValueKind::Bool: return "bool";
    case ValueKind::Int: return "int";
    case ValueKind::Int64: return "int64";
    case ValueKind::Float: return "float";
    case ValueKind::Double: return "double";
    case ValueKind::String: return "string";
    case ValueKind::Enum: return "enum";
    case ValueKind::Vec2: return "Vec2";
    case ValueKind::Vec3: return "Vec3";
    case ValueKind::Vec4: return "Vec4";
    case ValueKind::Quat: return "Quat";
    case ValueKind::Color: return "Color";
    case ValueKind::Color32: return "Color32";
    case ValueKind::Rect: return "Rect";
    case ValueKind::Bounds: return "Bounds";
    case ValueKind::LayerMask: return "LayerMask";
    case ValueKind::Curve: return "Curve";
    case ValueKind::Gradient: return "Gradient";
    case ValueKind::List: return "list";
    case ValueKind::Record: return "record";
    case ValueKind::ObjectPointer: return "object pointer";
    case ValueKind::ObjectRef: return "object reference";
    case ValueKind::SharedObject: return "shared object";
    case ValueKind::Pointer: return "pointer";
    case ValueKind::SharedPointer: return "shared pointer";
    }
    return "unsupported";
}

// Runs after Describe, so bases named there are already registered. Their registration takes this
// same non-recursive mutex, so Describe must not run with it held.
TypeInfo& TypeInfo::Register(std::unique_ptr<TypeInfo> aInfo) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    TypeInfo& info = *aInfo;
    registry.byType.emplace(info._type, &info);
    // emplace leaves an existing entry alone, so a name already taken keeps finding the earlier
    // type.
    registry.byName.emplace(info._fullName, &info);
    // For a type outside any namespace both names are equal, so this finds the entry just added;
    // the pointer comparison keeps that from being reported as a clash.
    if (auto [it, added] = registry.byName.emplace(info._name, &info); !added && it->second != &info) {
        // Two types share a short name: both stay reachable by full name, the first keeps the short one.
        LogSink::Write(LogSeverity::Warning, "[TypeInfo] Types `" + it->second->_fullName + "` and `" + info._fullName +
                                                 "` are both called `" + info._name + "`; the name finds the first");
    }
    registry.types.push_back(std::move(aInfo));
    return info;
}

const TypeInfo* TypeInfo::Find(std::string_view aName) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    const auto it = registry.byName.find(aName);
    return it == registry.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeInfo::Find(std::type_index aType) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    const auto it = registry.byType.find(aType);
    return it == registry.byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeInfo::All() {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    std::vector<const TypeInfo*> all;
    all.reserve(registry.types.size());
    for (const auto& type : registry.types)
        all.push_back(type.get());
    return all;
}

bool TypeInfo::IsA(const TypeInfo& aOther) const {
    if (this == &aOther)
        return true;
    // Searches depth first through the bases. The recursion ends because Base accepts only true
    // C++ bases, which cannot form a cycle.
    for (const TypeInfo* base : _bases) {
        if (base->IsA(aOther))
            return true;
    }
    return false;
}

std::vector<const FieldInfo*> TypeInfo::DeclaredFields() const {
    std::vector<const FieldInfo*> fields;
    // TypeBuilder::Base inserts inherited fields ahead of this index and Field appends, so
    // everything from here on is the type's own.
    for (size_t i = _ownFieldsBegin; i < _fields.size(); ++i)
        fields.push_back(&_fields[i]);
    return fields;
}

std::vector<const FieldInfo*> TypeInfo::FieldsWith(FieldMark aMark) const {
    std::vector<const FieldInfo*> fields;
    for (const FieldInfo& field : _fields) {
        if (field.Has(aMark))
            fields.push_back(&field);
    }
    return fields;
}

const FieldInfo* TypeInfo::FindField(std::string_view aName) const {
    // Own fields are stored last but searched first: with inherited "a", "speed" and an own
    // "speed", the search starts at index 2 and finds the own one.
    for (size_t i = _ownFieldsBegin; i < _fields.size(); ++i) {
        if (_fields[i].Name() == aName)
            return &_fields[i];
    }
    for (size_t i = 0; i < _ownFieldsBegin; ++i) {
        if (_fields[i].Name() == aName)
            return &_fields[i];
    }
    return nullptr;
}

const FieldInfo* TypeInfo::FindFieldByJsonKey(std::string_view aKey) const {
    // Goes from the front, so when a key occurs twice an inherited field wins over an own one,
    // unlike in FindField.
    for (const FieldInfo& field : _fields) {
        if (field.Has(FieldMark::Json) && field.JsonKey() == aKey)
            return &field;
    }
    return nullptr;
}

// Both pointers must be addresses of exactly this type, since the field accessors cast them from
// void* unchecked.
void TypeInfo::CopyFields(void* aTo, const void* aFrom, FieldMark aMark) const {
    for (const FieldInfo& field : _fields) {
        if (!field.Has(aMark))
            continue;
        if (void* to = field.Address(aTo)) {
            if (field.Value().copy != nullptr)
                field.Value().copy(to, field.Address(aFrom));
        } else if (field.CanRead() && field.CanWrite() && field.Value().make != nullptr) {
            // A property: through a temporary of its type.
            const std::shared_ptr<void> temporary = field.Value().make();
            field.Read(aFrom, temporary.get());
            // The copy goes through the setter, so its side effects happen on aTo. A property
            // described without a getter has no reader and is skipped.
            field.Write(aTo, temporary.get());
        }
    }
}

std::string TypeInfo::Demangle(const char* aName) {
    int status = 0;
    // With a null buffer the function allocates the result with malloc, hence the free below once
    // the text is copied. If demangling fails, the raw name is returned.
    char* demangled = abi::__cxa_demangle(aName, nullptr, nullptr, &status);
    std::string result = status == 0 && demangled != nullptr ? demangled : aName;
    std::free(demangled);
    return result;
}

std::string TypeInfo::ShortName(const std::string& aFullName) {
    // The last name outside template arguments: "Vexmire::Pool<Vexmire::Bullet>" -> "Pool<Vexmire::Bullet>".
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < aFullName.size(); ++i) {
        const char c = aFullName[i];
        if (c == '<')
            ++depth;
        if (c == '>')
            --depth;
        // In "Vexmire::Pool<Vexmire::Bullet>" the "::" at index 7 sets start to 9; the later one
        // lies at depth 1 and is ignored. A name without "::" is returned whole.
        if (depth == 0 && c == ':' && i + 1 < aFullName.size() && aFullName[i + 1] == ':')
            start = i + 2;
    }
    return aFullName.substr(start);
}

} // namespace Platform
