/*
 * Builds and wires objects from two linked maps: a requested type and key lead to a binding, and
 * the implementation type named there leads to the record that says how to make it. A request runs
 * through Resolve, Make, Fill and Assign, and Assign calls Resolve again for the member's
 * pointed-to type, so a dependency graph is made depth first. A dependency that can't be resolved
 * travels back up the same chain as nullptr or false, after an error logged where it arose. The
 * record's Building flag and cached Instance are the state this recursion shares.
 */
#include "framework/inject/DIContainer.h"

#include <cxxabi.h>

#include <cstdlib>

#include "framework/log/K.h"
#include "platform/core/ValueInfo.h"

namespace Kelmont {

namespace {

constexpr const char* kSender = "DIContainer";

// Names for messages: the registry's when the type is described, the demangled C++ name otherwise.
std::string FullName(std::type_index aType) {
    if (const Platform::TypeInfo* info = Platform::TypeInfo::Find(aType))
        return info->FullName();
    int status = 0;
    // The demangler allocates its result with malloc, so the text is copied into the string and
    // the buffer freed here. On failure the raw name is used, and freeing a null pointer does
    // nothing.
    char* demangled = abi::__cxa_demangle(aType.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : aType.name();
    std::free(demangled);
    return name;
}

std::string ShortName(std::type_index aType) {
    if (const Platform::TypeInfo* info = Platform::TypeInfo::Find(aType))
        return info->Name();
    // For example, A::Box<B::Item> gives Box<B::Item>: start becomes 3 after the first separator,
    // while the one between the angle brackets is met at depth 1 and ignored.
    std::string name = FullName(aType);
    // The last "::" outside template arguments ends the namespaces.
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<')
            ++depth;
        if (name[i] == '>')
            --depth;
        if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':')
            start = i + 2;
    }
    return name.substr(start);
}

} // namespace

std::shared_ptr<DIContainer::TypeData> DIContainer::TypeData::Create(const Platform::TypeInfo& aType, bool aSingleton,
                                                                     std::shared_ptr<void> aInstance) {
    auto data = std::make_shared<TypeData>();
    data->Instance = std::move(aInstance);
    data->IsSingleton = aSingleton;
    data->Type = &aType;
    for (const Platform::FieldInfo* field : aType.FieldsWith(Platform::FieldMark::Inject)) {
        (field->IsProperty() ? data->Properties : data->Fields).emplace_back(InjectAttribute::Of(*field), field);
    }
    return data;
}

DIContainer::DIContainer() {
    // The container owns itself no further: the locator entry points at it without owning it.
    RegisterSingleton<IServiceLocator>(static_cast<IServiceLocator&>(*this));
}

bool DIContainer::Register(const DIRegistration& aRegistration) {
    if (aRegistration.type == nullptr) {
        K::Error("Register type is failed! Cause: no implementation type was given.", kSender);
        return false;
    }
    const bool registered = Register(aRegistration.interfaceType, *aRegistration.type,
                                     TypeData::Create(*aRegistration.type, aRegistration.singleton, aRegistration.instance),
                                     aRegistration.key, aRegistration.upcast);
    if (registered)
        _registrationOrder.push_back(aRegistration.type);
    return registered;
}

bool DIContainer::Register(const Platform::TypeInfo* aInterfaceType, const Platform::TypeInfo& aType, std::shared_ptr<TypeData> aTypeData,
                           std::string_view aKey, DIRegistration::Upcast aUpcast) {
    const Platform::TypeInfo& requested = aInterfaceType != nullptr ? *aInterfaceType : aType;
    const std::string key(aKey);
    // Both checks come before any change, so a refused registration leaves no half-registered key.
    std::string cause;
    // An implementation type has a single record, so it can be registered only once: the same
    // class can't be added again for a second interface or under a second key.
    if (auto keys = _types.find(requested.Type()); keys != _types.end() && keys->second.contains(key)) {
        cause = "the key `" + key + "` is already registered for the type `" + requested.FullName() + "`.";
    } else if (_typeDatas.contains(aType.Type())) {
        cause = "the implementation type `" + aType.FullName() + "` is already registered.";
    } else if (aTypeData == nullptr) {
        cause = "no record was given for the type `" + aType.FullName() + "`.";
    }
    if (!cause.empty()) {
        K::Error("Register type is failed! Cause: " + cause, kSender);
        return false;
    }
    // The subscript creates the inner map for a type requested for the first time. The check above
    // uses find, so a refused registration leaves no empty map behind.
    _types[requested.Type()].emplace(key, Binding{aType.Type(), aUpcast});
    _typeDatas.emplace(aType.Type(), std::move(aTypeData));
    return true;
}

// Looks up by implementation type, not by requested type. Implicit registration uses the empty
// key, so it is refused when aType is already requested under that key with another
// implementation. The returned pointer survives later registrations, because the map holds the
// records by shared_ptr and never drops them.
DIContainer::TypeData* DIContainer::GetTypeData(const Platform::TypeInfo& aType) {
    if (auto found = _typeDatas.find(aType.Type()); found != _typeDatas.end())
        return found->second.get();
    if (!Register(nullptr, aType, TypeData::Create(aType)))
        return nullptr;
    return _typeDatas.at(aType.Type()).get();
}

bool DIContainer::IsRegistered(std::type_index aType, std::string_view aKey) const {
    auto keys = _types.find(aType);
    return keys != _types.end() && keys->second.contains(std::string(aKey));
}

void* DIContainer::Inject(const Platform::TypeInfo& aType, void* aObject) {
    if (aObject == nullptr) {
        K::Error("Can't inject into a null `" + aType.FullName() + "`.", kSender);
        return nullptr;
    }
    TypeData* data = GetTypeData(aType);
    if (data == nullptr)
        return nullptr;
    return Fill(*data, aObject) ? aObject : nullptr;
}

// Stops at the first dependency that can't be resolved. Fields come first, so a property setter
// already finds the injected fields in place.
bool DIContainer::Fill(const TypeData& aData, void* aObject) {
    for (const auto& [mark, field] : aData.Fields) {
        if (!Assign(*aData.Type, mark, *field, aObject))
            return false;
    }
    for (const auto& [mark, property] : aData.Properties) {
        if (!Assign(*aData.Type, mark, *property, aObject))
            return false;
    }
    return true;
}

bool DIContainer::Assign(const Platform::TypeInfo& aOwner, const InjectAttribute& aMark, const Platform::FieldInfo& aField, void* aObject) {
    const Platform::ValueInfo& value = aField.Value();
    if (!value.IsPointerKind() || value.make == nullptr || !aField.CanWrite()) {
        K::Error("The member `" + aField.Name() + "` of `" + aOwner.FullName() +
                     "` is marked for injection but is no writable pointer, shared pointer or Ref; it is left unset.",
                 kSender);
        // An unsuitable member counts as handled: the error is logged and the remaining members
        // are still filled. Only a failed Resolve below makes the whole injection fail.
        return true;
    }
    bool transient = false;
    std::shared_ptr<void> resolved = Resolve(value.pointee, aMark.Key, transient);
    if (resolved == nullptr)
        return false;
    // The holder is an intermediate value of the member's own declared type. The pointer is put
    // into it and Write then passes it to the member, so plain pointers, shared pointers and Refs
    // share one path.
    std::shared_ptr<void> holder = value.make();
    const bool owning = value.kind == Platform::ValueKind::SharedObject || value.kind == Platform::ValueKind::SharedPointer;
    if (owning) {
        value.setSharedPointer(holder.get(), resolved);
    } else {
        // A singleton needs no retaining here, since its record keeps the Instance; a transient
        // would be destroyed when resolved goes out of scope.
        value.setPointer(holder.get(), resolved.get());
        if (transient)
            _retained.push_back(resolved); // nobody else could own it behind a plain pointer
    }
    aField.Write(aObject, holder.get());
    return true;
}

std::shared_ptr<void> DIContainer::Resolve(std::type_index aType, std::string_view aKey) {
    bool transient = false;
    return Resolve(aType, aKey, transient);
}

std::shared_ptr<void> DIContainer::Resolve(std::type_index aType, std::string_view aKey, bool& aTransient) {
    auto keys = _types.find(aType);
    if (keys == _types.end()) {
        K::Error("The type `" + ShortName(aType) + "` is not registered.", kSender);
        return nullptr;
    }
    auto binding = keys->second.find(std::string(aKey));
    if (binding == keys->second.end()) {
        K::Error("There is no implementation registered with the key `" + std::string(aKey) + "` for the type `" + FullName(aType) + "`.",
                 kSender);
        return nullptr;
    }
    const Binding found = binding->second; // making the object may register more and move the map's entries
    // This reference stays usable while Make registers further types, because the record itself
    // lives on the heap and is not moved with the map.
    TypeData& data = *_typeDatas.at(found.type);
    aTransient = !data.IsSingleton;
    std::shared_ptr<void> implementation;
    // Instance is stored after Make has returned, so a request for the same singleton from inside
    // its own construction finds it null and is refused by the Building check. A failed Make
    // leaves it null, and the next request tries again.
    if (data.IsSingleton) {
        if (data.Instance == nullptr)
            data.Instance = Make(data);
        implementation = data.Instance;
    } else {
        implementation = Make(data);
    }
    if (implementation == nullptr)
        return nullptr;
    // With several bases the requested type may sit at an offset inside the implementation, say 16
    // bytes in. The result then points 16 bytes past the object's start but shares ownership of
    // the whole object, so destruction still goes through the original pointer.
    void* requested = found.upcast != nullptr ? found.upcast(implementation.get()) : implementation.get();
    return std::shared_ptr<void>(implementation, requested);
}

// Ignores the singleton setting: even for a type registered as a singleton this makes a separate
// object and does not store it in the record.
std::shared_ptr<void> DIContainer::Setup(const Platform::TypeInfo& aType) {
    TypeData* data = GetTypeData(aType);
    return data != nullptr ? Make(*data) : nullptr;
}

// Refuses cycles through the Building flag. If A needs B and B needs A, making A sets its flag,
// filling A makes B, and filling B asks for A again; that request returns nullptr, so B and then A
// fail too.
std::shared_ptr<void> DIContainer::Make(TypeData& aData) {
    if (aData.Building) {
        K::Error("The type `" + aData.Type->FullName() + "` needs itself while it is made; circular dependencies are not supported.",
                 kSender);
        return nullptr;
    }
    if (!aData.Type->CanCreate()) {
        K::Error("The type `" + aData.Type->FullName() + "` can't be created: it has no parameterless constructor or is abstract.",
                 kSender);
        return nullptr;
    }
    aData.Building = true;
    std::shared_ptr<void> object = aData.Type->Create();
    const bool filled = Fill(aData, object.get());
    // Cleared on failure as well, otherwise each later request for this type would be reported as
    // circular.
    aData.Building = false;
    return filled ? object : nullptr;
}

} // namespace Kelmont
