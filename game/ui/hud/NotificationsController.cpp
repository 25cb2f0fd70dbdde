/*
 * Works through the queued records one at a time: Execute passes the head to ShowHead, which fills
 * a popup borrowed from the view, and later frames count the delay down in that same record. The
 * record's isVisible flag separates the two stages, and the view's IsVisiblePopup holds the next
 * record back until the popup is free. The queue is emptied both on joining and on leaving the
 * engine.
 */
#include "game/ui/hud/NotificationsController.h"

#include "framework/log/K.h"
#include "game/core/sound/SoundPreset.h"
#include "game/ui/hud/BadgePopupView.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

void NotificationsController::AddedToEngine() {
    ScreenController::AddedToEngine();
    if (NotificationsView* view = View())
        view->SetActive(true);
    _scheduledPopups.clear();
}

void NotificationsController::RemovedFromEngine() {
    ScreenController::RemovedFromEngine();
    _scheduledPopups.clear();
}

void NotificationsController::Execute() {
    if (_scheduledPopups.empty())
        return;
    ScheduledPopup& head = _scheduledPopups.front();
    if (head.isVisible) {
        // Starts the frame after the popup was shown, because the showing frame takes the path
        // below.
        head.delay -= Platform::Time::UnscaledDeltaTime();
        if (head.delay <= 0.0f) {
            if (BadgePopupView* popup = head.view.Get())
                popup->Hide();
            _scheduledPopups.erase(_scheduledPopups.begin());
        }
        return;
    }
    NotificationsView* view = View();
    if (view == nullptr || view->IsVisiblePopup())
        return;
    // A record no popup can show (its kind has no template: the view warned) leaves the queue,
    // so the records behind it still show.
    if (!ShowHead(head))
        _scheduledPopups.erase(_scheduledPopups.begin());
}

bool NotificationsController::ShowHead(ScheduledPopup& aHead) {
    BadgePopupView* popup = View()->GetPopup(aHead.kind);
    if (popup == nullptr)
        return false;
    aHead.isVisible = true;
    aHead.view = popup;
    const float to = aHead.toValue;
    popup->SetMax(aHead.maxValue);
    popup->SetTitle(aHead.title).SetDescription(aHead.description).SetValue(aHead.fromValue).SetPicture(aHead.picture, aHead.isAchieved);
    // The callback keeps a Ref and a copied value, not the record, which may have left the queue
    // by the time it runs.
    Platform::Ref<BadgePopupView> target = popup;
    popup->Show(
        [target, to] {
            if (BadgePopupView* shown = target.Get())
                shown->SetAnimatedValue(to);
        },
        aHead.isShowPicture);
    if (auto* sounds = popup->GetSceneObject().GetComponent<SoundPreset>())
        sounds->MakeSound(aHead.soundId);
    return true;
}

} // namespace Vexmire
