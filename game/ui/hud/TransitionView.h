#pragma once
#include "game/ui/base/UIElement.h"
#include "platform/core/Ref.h"

namespace Platform {
class Label;
class SceneObject;
} // namespace Platform

namespace Vexmire {

/// The opaque cover shown while a scene loads, made from "UI/TransitionView/TransitionView": a
/// loading indicator, a picture and a tip label, each switched on and off by its controller.
class TransitionView : public UIElement {
public:
    Platform::Ref<Platform::SceneObject> preloader; // loading indicator; may be absent
    Platform::Ref<Platform::SceneObject> picture;   // picture with the tip
    Platform::Ref<Platform::Label> lblTip;          // the tip text

    static void Describe(Platform::TypeBuilder<TransitionView>& aType);
};

} // namespace Vexmire
