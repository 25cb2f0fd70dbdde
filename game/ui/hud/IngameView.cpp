#include "game/ui/hud/IngameView.h"

#include "game/ui/hud/ChallengeBarView.h"
#include "game/ui/hud/CollectNotify.h"

namespace Vexmire {

void IngameView::Describe(Platform::TypeBuilder<IngameView>& aType) {
    aType.Base<UIElement>();
    aType.Field("challengeBar", &IngameView::challengeBar).Serialized();
    aType.Field("collectNotifyContainer", &IngameView::collectNotifyContainer).Serialized();
}

PLATFORM_REGISTER_TYPE(IngameView)

} // namespace Vexmire
