#pragma once
#include <cstdint>
#include <vector>

#include "game/ui/base/FullScreenView.h"
#include "game/ui/hud/ScheduledPopup.h"
#include "platform/core/Ref.h"

namespace Platform {
class SceneObject;
}

namespace Vexmire {

class BadgePopupView;

/// The notification layer, made from "UI/NotificationsView/NotificationsView" and always up: it
/// pools popups (`BadgePopupView`) by kind, made on demand from the designer's templates under
/// the `bottom` bar. It animates as the standard full-screen view, with no handlers, and hides
/// at once when asked.
class NotificationsView : public FullScreenView {
public:
    /// The template of the popups of one kind.
    struct NotificationItem {
        PopupKind kind = PopupKind::Badge;
        Platform::Ref<Platform::SceneObject> popupTemplate; // carries a BadgePopupView

        static void Describe(Platform::TypeBuilder<NotificationItem>& aType);
    };

    std::vector<NotificationItem> notifications;

    /// A free popup of that kind (made when none is free), marked used until its hide has
    /// finished; none when the kind has no template.
    BadgePopupView* GetPopup(PopupKind aKind);
    /// A new popup from the first template of that kind, added to the pool; none (with a warning)
    /// when no template has the kind.
    BadgePopupView* CreatePopup(PopupKind aKind);
    /// True while any pooled popup is in use.
    [[nodiscard]] bool IsVisiblePopup() const;
    [[nodiscard]] const std::vector<Platform::Ref<BadgePopupView>>& Pool() const { return _popupsPool; }

    /// Hides at once, visible or not.
    FullScreenView& Hide() override;

    ~NotificationsView() override;
    static void Describe(Platform::TypeBuilder<NotificationsView>& aType);

protected:
    [[nodiscard]] float ShowDelay() const override { return 0.0f; }

private:
    void HidePopupHandler(BadgePopupView& aPopup);

    std::vector<Platform::Ref<BadgePopupView>> _popupsPool;
    std::vector<uint64_t> _hideHandlers; // by pool index; 0 while free
};

} // namespace Vexmire
