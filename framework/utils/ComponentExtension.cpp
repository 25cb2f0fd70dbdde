/*
 * Copies a component field by field, driven by its registered type description. The description is
 * looked up first, then a destination is found or added, then the fields are copied, and only
 * after that may the source be destroyed. Both failure returns come before the removal, so the
 * source survives them even with aRemoveSource.
 */
#include "framework/utils/ComponentExtension.h"

#include <typeindex>

#include "framework/log/K.h"
#include "platform/core/TypeInfo.h"

namespace Kelmont {

Platform::SceneComponent* ComponentExtension::CopyTo(Platform::SceneComponent& aSource, Platform::SceneObject& aTarget, CopyMode aMode,
                                                     bool aRemoveSource) {
    const Platform::TypeInfo* type = Platform::TypeInfo::Of(aSource);
    if (type == nullptr) {
        K::Warning("[ComponentExtension] Component of `" + aSource.GetName() + "` has an unregistered type; not copied");
        return nullptr;
    }
    Platform::SceneComponent* destination = nullptr;
    if (aMode == CopyMode::AddIfMissing) {
        for (const auto& component : aTarget.Components()) {
            const Platform::SceneComponent& candidate = *component;
            // Skipping the source keeps a copy onto its own object from choosing itself. typeid
            // compares the dynamic type, so a derived component does not match.
            if (&candidate != &aSource && std::type_index(typeid(candidate)) == type->Type()) {
                destination = component.get();
                break;
            }
        }
    }
    if (destination == nullptr) {
        destination = aTarget.AddComponent(*type);
        if (destination == nullptr) {
            K::Warning("[ComponentExtension] " + type->Name() + " cannot be added to `" + aTarget.GetName() + "`; not copied");
            return nullptr;
        }
    }
    void* to = type->Self(destination);
    const void* from = type->Self(&aSource);
    for (const Platform::FieldInfo& field : type->Fields()) {
        void* toField = field.Address(to);
        const void* fromField = field.Address(from);
        // A field lacking an address on either side or a copy function is passed over; the others
        // are still copied.
        if (toField != nullptr && fromField != nullptr && field.Value().copy != nullptr) {
            field.Value().copy(toField, fromField);
        }
    }
    if (aRemoveSource) {
        Platform::Destroy(&aSource);
    }
    return destination;
}

} // namespace Kelmont
