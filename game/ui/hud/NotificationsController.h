#pragma once
#include <vector>

#include "game/ui/base/ScreenController.h"
#include "game/ui/hud/NotificationsView.h"
#include "game/ui/hud/ScheduledPopup.h"

namespace Vexmire {

/// The screen controller of `NotificationsView`: the one queue through which progress popups
/// (achievements, challenges, gamepads) come, so that they never overlap.
class NotificationsController : public ScreenController<NotificationsView> {
public:
    NotificationsController() : ScreenController("NotificationsView") {}

    /// Appends a copy of the record to the queue.
    NotificationsController& SchedulePopup(const ScheduledPopup& aPopup) {
        _scheduledPopups.push_back(aPopup);
        return *this;
    }
    /// The queue, head first.
    [[nodiscard]] const std::vector<ScheduledPopup>& ScheduledPopups() const { return _scheduledPopups; }

private:
    std::vector<ScheduledPopup> _scheduledPopups;
};

} // namespace Vexmire
