#pragma once
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// A tutorial hint placed in a level.
/// For now a marker only, so scenes and the node catalogue can name it; its fields and
/// behaviour are still to come.
class TutorialView : public Platform::SceneComponent {
public:
    static void Describe(Platform::TypeBuilder<TutorialView>& aType) { aType.Base<Platform::SceneComponent>(); }
};

} // namespace Vexmire
