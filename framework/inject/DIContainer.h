#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/inject/IInjectContainer.h"
#include "framework/inject/IInjector.h"
#include "framework/inject/IServiceLocator.h"
#include "framework/inject/InjectAttribute.h"
#include "platform/core/TypeInfo.h"

namespace Kelmont {

/// The dependency container: what to build for a requested type and key, how to build and fill
/// each implementation type, and the singletons once made. It registers itself as the
/// `IServiceLocator`, so a member of that type receives the container.
///
/// Errors are logged through `K::Error` and reported by the result (false or nullptr); nothing
/// throws. Registrations are never removed. Main thread only.
class DIContainer final : public IInjector, public IServiceLocator, public IInjectContainer {
public:
    /// How one implementation type is made and filled.
    struct TypeData {
        std::shared_ptr<void> Instance; // the singleton once made or given (points at a `Type`)
        std::vector<std::pair<InjectAttribute, const Platform::FieldInfo*>> Properties;
        std::vector<std::pair<InjectAttribute, const Platform::FieldInfo*>> Fields;
        bool IsSingleton = false;
        const Platform::TypeInfo* Type = nullptr;
        bool Building = false; // set while the type is made and filled, to refuse a request for itself

        /// The record of aType: its inject-marked members (inherited ones included), data members
        /// into `Fields` and setter properties into `Properties`, each in described order.
        [[nodiscard]] static std::shared_ptr<TypeData> Create(const Platform::TypeInfo& aType, bool aSingleton = false,
                                                              std::shared_ptr<void> aInstance = nullptr);
    };

    DIContainer();
    DIContainer(const DIContainer&) = delete; // registrations point back into it
    DIContainer& operator=(const DIContainer&) = delete;

    using IInjectContainer::Register;
    using IInjector::Inject;
    using IServiceLocator::Resolve;

    bool Register(const DIRegistration& aRegistration) override;
    /// Adds aType (with its record) for aInterfaceType (aType itself when null) under aKey. Both
    /// the key and the implementation are checked before anything is stored, so a refused
    /// registration leaves no trace.
    bool Register(const Platform::TypeInfo* aInterfaceType, const Platform::TypeInfo& aType, std::shared_ptr<TypeData> aTypeData,
                  std::string_view aKey = {}, DIRegistration::Upcast aUpcast = nullptr);

    void* Inject(const Platform::TypeInfo& aType, void* aObject) override;
    [[nodiscard]] std::shared_ptr<void> Resolve(std::type_index aType, std::string_view aKey = {}) override;

    /// A new aType made with its parameterless constructor and injected; nullptr after an error.
    [[nodiscard]] std::shared_ptr<void> Setup(const Platform::TypeInfo& aType);
    /// The record of aType, registering it first as a transient for itself when it has none (so
    /// a later singleton registration of that type fails).
    TypeData* GetTypeData(const Platform::TypeInfo& aType);

    /// Whether a requested type has a registration under aKey.
    [[nodiscard]] bool IsRegistered(std::type_index aType, std::string_view aKey = {}) const;

    /// The implementation types of the registrations accepted through `Register`, in order (the
    /// container's own `IServiceLocator` first). Types registered implicitly by `Inject` are not listed.
    [[nodiscard]] const std::vector<const Platform::TypeInfo*>& RegistrationOrder() const { return _registrationOrder; }

private:
    struct Binding {
        std::type_index type;                    // the implementation
        DIRegistration::Upcast upcast = nullptr; // nullptr: the requested type is the implementation
    };

    bool Fill(const TypeData& aData, void* aObject);
    bool Assign(const Platform::TypeInfo& aOwner, const InjectAttribute& aMark, const Platform::FieldInfo& aField, void* aObject);
    std::shared_ptr<void> Make(TypeData& aData);
    std::shared_ptr<void> Resolve(std::type_index aType, std::string_view aKey, bool& aTransient);

    std::unordered_map<std::type_index, std::unordered_map<std::string, Binding>> _types; // requested type -> key -> implementation
    std::unordered_map<std::type_index, std::shared_ptr<TypeData>> _typeDatas;            // implementation -> record
    // Transients handed to members that cannot own them (plain pointers, Ref); kept for the run.
    std::vector<std::shared_ptr<void>> _retained;
    std::vector<const Platform::TypeInfo*> _registrationOrder;
};

} // namespace Kelmont
