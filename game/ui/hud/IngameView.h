#pragma once
#include "game/ui/base/UIElement.h"
#include "platform/core/Ref.h"

namespace Vexmire {

class ChallengeBarView;
class CollectNotifyContainer;

/// The view of its screen, made from "UI/IngameView/IngameView": the HUD over the level, with
/// the row of challenge badges and the stack of pick-up counters.
class IngameView : public UIElement {
public:
    Platform::Ref<ChallengeBarView> challengeBar;
    Platform::Ref<CollectNotifyContainer> collectNotifyContainer;

    static void Describe(Platform::TypeBuilder<IngameView>& aType);
};

} // namespace Vexmire
