/*
 * Takes a sign through a show animation, a timed stay and a hide animation. Show stamps the game
 * time, OnFrame measures the stay from that stamp and calls Hide, and Hide leaves the object
 * active until the hide animation has ended. The visible flag guards both ends, so a repeated Show
 * or Hide returns at once.
 */
#include "game/creatures/CreatureIndicator.h"

#include "framework/effects/KelActor.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"

PLATFORM_REGISTER_TYPE(Vexmire::CreatureIndicator)

namespace Vexmire {

void CreatureIndicator::Describe(Platform::TypeBuilder<CreatureIndicator>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("alarmActor", &CreatureIndicator::alarmActor).Serialized();
    aType.Field("showAnimation", &CreatureIndicator::showAnimation).Serialized();
    aType.Field("hideAnimation", &CreatureIndicator::hideAnimation).Serialized();
    aType.Field("showTime", &CreatureIndicator::showTime).Serialized();
}

Kelmont::KelActor* CreatureIndicator::Actor() const {
    if (Kelmont::KelActor* actor = alarmActor.Get())
        return actor;
    return GetComponent<Kelmont::KelActor>(); // a sign drawn on its own object needs no link
}

void CreatureIndicator::Show() {
    if (_isVisible)
        return;
    _isVisible = true;
    // OnFrame measures the stay from this stamp: shown at 12.0 with a showTime of 0.5, the sign
    // starts to hide on the first frame at 12.5 or later.
    _showTime = static_cast<float>(Platform::Time::SinceStart());
    GetSceneObject().SetActive(true);
    if (Kelmont::KelActor* actor = Actor())
        actor->SwitchAnimation(showAnimation).GotoAndPlay(1);
}

void CreatureIndicator::Hide() {
    if (!_isVisible)
        return;
    _isVisible = false;
    Kelmont::KelActor* actor = Actor();
    // Without an actor no completion would ever arrive to switch the object off, so it is done
    // here.
    if (actor == nullptr) {
        GetSceneObject().SetActive(false);
        return;
    }
    // The completion runs later, so it holds a Ref and tests it instead of capturing a bare this.
    Platform::Ref<CreatureIndicator> self(this);
    actor->SwitchAnimation(hideAnimation)
        .OnComplete([self](Kelmont::KelActor*, const std::string&) {
            if (CreatureIndicator* indicator = self.Get())
                indicator->GetSceneObject().SetActive(false);
        })
        .GotoAndPlay(1);
}

void CreatureIndicator::OnFrame() {
    if (_isVisible && static_cast<float>(Platform::Time::SinceStart()) - _showTime >= showTime)
        Hide();
}

} // namespace Vexmire
