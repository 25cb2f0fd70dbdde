#pragma once
#include <string>

#include "game/core/scenarios/ObjectFactory.h"
#include "game/ui/base/UIElement.h"

namespace Platform {
class Transform;
}

namespace Vexmire {

/// Makes screen views the way every controller does: from the template "UI/" + view name + "/" +
/// view name, under the UI root, anchored 10 px outside each edge of the root, hidden unless asked.
class ViewFactory {
public:
    /// The UI root's transform: the boot's root when the game is up, else the first UI root; none
    /// (with a warning) when there is no UI root at all.
    [[nodiscard]] static Platform::Transform* UIRootTransform();

    /// The view's component of class T on the new copy, or none when the template is missing or
    /// has no T (the factory reports it).
    template <class T>
    static T* Create(const std::string& aViewName, bool aActive = false) {
        Platform::Transform* root = UIRootTransform();
        T* view = ObjectFactory::Create<T>("UI/" + aViewName + "/" + aViewName, root);
        if (view == nullptr)
            return nullptr;
        Place(*view, root, aActive);
        return view;
    }

private:
    static void Place(UIElement& aView, Platform::Transform* aRoot, bool aActive);
};

} // namespace Vexmire
