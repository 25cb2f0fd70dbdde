#pragma once
#include "platform/core/HandlerList.h"
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// Reports when the renderer of its object comes into or goes out of the view of any camera: it
/// sits beside the renderer, which tells every component of its object.
class OnScreenChecker : public Platform::SceneComponent {
public:
    /// true when the object became visible, false when it became invisible.
    Platform::HandlerList<bool> EventOnScreen;

    void OnBecameVisible() override { EventOnScreen.Raise(true); }
    void OnBecameInvisible() override { EventOnScreen.Raise(false); }

    static void Describe(Platform::TypeBuilder<OnScreenChecker>& aType) { aType.Base<Platform::SceneComponent>(); }
};

} // namespace Vexmire
