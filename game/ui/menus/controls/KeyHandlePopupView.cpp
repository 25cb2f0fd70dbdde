/*
 * Scales the popup's middle alongside the full-screen view's own show and hide. Both directions
 * share the _tweenScale handle, and each kills the running tween before starting its own, so a
 * quick show and hide never drive the scale at once.
 */
#include "game/ui/menus/controls/KeyHandlePopupView.h"

#include "framework/tweening/KelTween.h"
#include "game/ui/base/UITweenExtensions.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpriteWidget.h"
#include "platform/ui/Widget.h"

namespace Vexmire {

using Kelmont::Tweening::KelEase;
using Platform::Vec3;

// The tween is shared-owned, so dropping this handle need not stop it; it is killed while the view
// still exists.
KeyHandlePopupView::~KeyHandlePopupView() { KillTween(_tweenScale); }

void KeyHandlePopupView::ShowInternal() {
    FullScreenView::ShowInternal();
    KillTween(_tweenScale);
    if (Platform::Widget* middle = center.Get()) {
        _tweenScale = UIWidgetExtension::ToScale(*middle, Vec3(1.2f, 1.2f, 1.2f), Vec3(1.0f, 1.0f, 1.0f), kScaleDuration);
        _tweenScale->SetEase(KelEase::OutSine).SetUpdate(true);
    }
}

void KeyHandlePopupView::HideInternal() {
    FullScreenView::HideInternal();
    KillTween(_tweenScale);
    if (Platform::Widget* middle = center.Get()) {
        // No start scale is passed here, unlike in ShowInternal, so hiding halfway through the
        // entrance does not first jump to a fixed size.
        _tweenScale = UIWidgetExtension::ToScale(*middle, Vec3(0.5f, 0.5f, 0.5f), kScaleDuration);
        _tweenScale->SetEase(KelEase::InSine).SetUpdate(true);
    }
}

void KeyHandlePopupView::Describe(Platform::TypeBuilder<KeyHandlePopupView>& aType) {
    aType.Base<FullScreenView>();
    aType.Field("lblDescription", &KeyHandlePopupView::lblDescription).Serialized();
    aType.Field("lblAction", &KeyHandlePopupView::lblAction).Serialized();
    aType.Field("lblAutoClose", &KeyHandlePopupView::lblAutoClose).Serialized();
    aType.Field("lblTimer", &KeyHandlePopupView::lblTimer).Serialized();
    aType.Field("sprFill", &KeyHandlePopupView::sprFill).Serialized();
}

PLATFORM_REGISTER_TYPE(KeyHandlePopupView)

} // namespace Vexmire
