/*
 * Lends out popups from a pool: GetPopup takes a free one of the wanted kind or has CreatePopup
 * instantiate it, marks it used and subscribes to its hide event. That event brings
 * HidePopupHandler, which clears the mark and the subscription and so frees the popup for the next
 * request. _popupsPool and _hideHandlers are parallel, with index i in both meaning the same
 * popup, so they have to grow together.
 */
#include "game/ui/hud/NotificationsView.h"

#include "framework/log/K.h"
#include "game/ui/hud/BadgePopupView.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Widget.h"

namespace Vexmire {

namespace {

std::string KindName(PopupKind aKind) {
    const std::string* name = DescribeEnum(aKind).NameOf(static_cast<int64_t>(aKind));
    return name != nullptr ? *name : std::to_string(static_cast<int>(aKind));
}

} // namespace

// The handlers capture `this`, so those still subscribed must come off before the view is gone.
// Popups already destroyed are skipped.
NotificationsView::~NotificationsView() {
    for (size_t i = 0; i < _popupsPool.size(); ++i) {
        if (BadgePopupView* popup = _popupsPool[i].Get(); popup != nullptr && _hideHandlers[i] != 0)
            popup->EventHide.Remove(_hideHandlers[i]);
    }
}

BadgePopupView* NotificationsView::GetPopup(PopupKind aKind) {
    BadgePopupView* found = nullptr;
    for (const Platform::Ref<BadgePopupView>& slot : _popupsPool) {
        if (BadgePopupView* popup = slot.Get(); popup != nullptr && !popup->IsUsed() && popup->GetKind() == aKind) {
            found = popup;
            break;
        }
    }
    if (found == nullptr)
        found = CreatePopup(aKind);
    if (found == nullptr)
        return nullptr;
    found->SetUsed(true);
    // Subscribes only where the id is 0, so one loan does not add a second handler. The search by
    // pointer finds the slot for reused and new popups alike.
    for (size_t i = 0; i < _popupsPool.size(); ++i) {
        if (_popupsPool[i].Get() == found && _hideHandlers[i] == 0)
            _hideHandlers[i] = found->EventHide.Add([this](BadgePopupView& aPopup) { HidePopupHandler(aPopup); });
    }
    return found;
}

BadgePopupView* NotificationsView::CreatePopup(PopupKind aKind) {
    for (const NotificationItem& item : notifications) {
        if (item.kind != aKind)
            continue;
        const Platform::SceneObject* source = item.popupTemplate.Get();
        Platform::Widget* parent = bottom.Get();
        // The first entry of the kind decides. If its template is empty, later entries are not
        // tried and the search ends in the warning below.
        if (source == nullptr)
            break;
        // Without a `bottom` bar the popup hangs directly under the view.
        Platform::SceneObject& copy = Platform::Instantiate(*source, parent != nullptr ? &parent->GetTransform() : &GetTransform());
        BadgePopupView* popup = copy.GetComponent<BadgePopupView>();
        if (popup == nullptr) {
            Kelmont::K::Warning("The popup template of kind `" + KindName(aKind) + "` has no BadgePopupView", "NotificationsView", this);
            Platform::Destroy(&copy);
            return nullptr;
        }
        popup->SetKind(aKind);
        _popupsPool.emplace_back(popup);
        // Keeps the two vectors equally long; GetPopup replaces the 0 when it subscribes.
        _hideHandlers.push_back(0);
        return popup;
    }
    Kelmont::K::Warning("Popup kind `" + KindName(aKind) + "` is not registered in IngameView!");
    return nullptr;
}

// Goes by the used mark, which stays set until the hide event, so a popup still on its way out
// counts as visible.
bool NotificationsView::IsVisiblePopup() const {
    for (const Platform::Ref<BadgePopupView>& slot : _popupsPool) {
        if (const BadgePopupView* popup = slot.Get(); popup != nullptr && popup->IsUsed())
            return true;
    }
    return false;
}

void NotificationsView::HidePopupHandler(BadgePopupView& aPopup) {
    aPopup.SetUsed(false);
    for (size_t i = 0; i < _popupsPool.size(); ++i) {
        if (_popupsPool[i].Get() == &aPopup && _hideHandlers[i] != 0) {
            aPopup.EventHide.Remove(_hideHandlers[i]);
            _hideHandlers[i] = 0;
        }
    }
}

FullScreenView& NotificationsView::Hide() {
    RemoveHandlers();
    HideInternal();
    return *this;
}

void NotificationsView::NotificationItem::Describe(Platform::TypeBuilder<NotificationItem>& aType) {
    aType.Field("kind", &NotificationItem::kind).Serialized();
    aType.Field("popupTemplate", &NotificationItem::popupTemplate).Serialized();
}

void NotificationsView::Describe(Platform::TypeBuilder<NotificationsView>& aType) {
    aType.Base<FullScreenView>();
    aType.Field("notifications", &NotificationsView::notifications).Serialized();
}

PLATFORM_REGISTER_TYPE(NotificationsView)

} // namespace Vexmire
