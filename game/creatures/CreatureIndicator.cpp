#include "game/creatures/CreatureIndicator.h"

#include "framework/effects/KelActor.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"

PLATFORM_REGISTER_TYPE(Vexmire::CreatureIndicator)

namespace Vexmire {

void CreatureIndicator::Show() {
    if (_isVisible)
        return;
    _isVisible = true;
    _showTime = static_cast<float>(Platform::Time::SinceStart());
    GetSceneObject().SetActive(true);
    if (auto* actor = GetComponent<Kelmont::KelActor>())
        actor->GotoAndPlay(1);
}

} // namespace Vexmire
