#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "framework/log/K.h"
#include "platform/assets/Assets.h"
#include "platform/assets/Template.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Vexmire {

/// Makes scene objects from templates by resource path; screen controllers make their views
/// with it ("UI/" + view name + "/" + view name under the UI root).
class ObjectFactory {
public:
    ObjectFactory() = delete;

    /// Instantiates the template at aPath, under aParent when given (its local placement kept,
    /// not its world one), and returns the copy's T: the root's, or else the first one among its
    /// children, inactive ones included. The scene owns the copy.
    ///
    /// A template that cannot be loaded is asserted and nothing is made (null). A copy without a
    /// T is warned about and left in the scene (null).
    template <class T>
    static T* Create(std::string_view aPath, Platform::Transform* aParent = nullptr) {
        Platform::SceneObject* copy = Instantiate(aPath, aParent);
        if (copy == nullptr) {
            return nullptr;
        }
        if (T* component = copy->GetComponent<T>()) {
            return component;
        }
        if (T* component = copy->GetComponentInChildren<T>(true)) {
            return component;
        }
        Kelmont::K::Warning("Template `" + std::string(aPath) + "` has no `" + Platform::TypeInfo::Demangled(typeid(T).name()) +
                                "` component; the copy is left without a caller.",
                            "ObjectFactory");
        return nullptr;
    }

    /// The copy's root object, or null (asserted) when the template cannot be loaded.
    static Platform::SceneObject* Instantiate(std::string_view aPath, Platform::Transform* aParent = nullptr);
};

} // namespace Vexmire
