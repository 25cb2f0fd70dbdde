#pragma once
#include <vector>

#include "framework/core/SystemPhases.h"
#include "game/ui/base/ScreenController.h"
#include "game/ui/hud/NotificationsView.h"
#include "game/ui/hud/ScheduledPopup.h"

namespace Vexmire {

/// The screen controller of `NotificationsView`: the one queue through which progress popups
/// (achievements, challenges, gamepads) come, so that they never overlap. Each frame only the
/// head is looked at: it is shown as soon as no popup is on screen, stays up for its delay in
/// unscaled time (so popups time out while the game is paused), then hides and leaves the queue;
/// the next one shows once that hide has finished. Its view is always up.
class NotificationsController : public ScreenController<NotificationsView>, public Kelmont::IExecuteSystem {
public:
    NotificationsController() : ScreenController("NotificationsView") {}

    /// Appends a copy of the record to the queue.
    NotificationsController& SchedulePopup(const ScheduledPopup& aPopup) {
        _scheduledPopups.push_back(aPopup);
        return *this;
    }
    /// The queue, head first.
    [[nodiscard]] const std::vector<ScheduledPopup>& ScheduledPopups() const { return _scheduledPopups; }

    /// Makes the view and leaves it active: the notification layer is always up.
    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

private:
    /// Fills and shows the head's popup; false when its kind has no popup.
    bool ShowHead(ScheduledPopup& aHead);

    std::vector<ScheduledPopup> _scheduledPopups;
};

} // namespace Vexmire
