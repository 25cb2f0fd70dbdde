/*
 * Adds a scale animation of the centre widget to the full-screen show and hide. Each override runs
 * the base step first, which handles bars, alpha and the visible flag, and then calls ScaleCenter.
 * The scale tween is kept apart from the base class's three, so this class has to kill it itself.
 */
#include "game/ui/base/PopupScreenView.h"

#include "framework/tweening/KelTween.h"
#include "game/ui/base/UITweenExtensions.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Widget.h"

namespace Vexmire {

using Kelmont::Tweening::KelEase;
using Platform::Vec3;

PopupScreenView::~PopupScreenView() {
    if (_tweenCenter)
        _tweenCenter->Kill(false);
}

// Initialize runs before the assignment, so a panel set in the data has the last word over the one
// used for alpha.
void PopupScreenView::OnWake() {
    Initialize();
    if (Platform::Panel* own = panel.Get())
        _panel = own; // the view's alpha is the popup panel's
    FullScreenView::OnWake();
}

void PopupScreenView::ScaleCenter(const Vec3* aFrom, const Vec3& aTo, bool aGrow) {
    if (_tweenCenter)
        _tweenCenter->Kill(false);
    // Cleared before the centre is looked up, so a missing centre does not leave a killed tween
    // behind.
    _tweenCenter = nullptr;
    Platform::Widget* middle = center.Get();
    if (middle == nullptr)
        return;
    _tweenCenter = aFrom != nullptr ? UIWidgetExtension::ToScale(*middle, *aFrom, aTo, kCenterDuration)
                                    : UIWidgetExtension::ToScale(*middle, aTo, kCenterDuration);
    _tweenCenter->SetEase(aGrow ? KelEase::OutSine : KelEase::InSine).SetUpdate(true);
}

void PopupScreenView::ShowInternal() {
    FullScreenView::ShowInternal();
    const Vec3 from(1.2f, 1.2f, 1.2f);
    ScaleCenter(&from, Vec3(1.0f, 1.0f, 1.0f), true);
}

void PopupScreenView::HideInternal() {
    FullScreenView::HideInternal();
    ScaleCenter(nullptr, Vec3(0.5f, 0.5f, 0.5f), false);
}

void PopupScreenView::Describe(Platform::TypeBuilder<PopupScreenView>& aType) {
    aType.Base<FullScreenView>();
    aType.Field("panel", &PopupScreenView::panel).Serialized();
}

PLATFORM_REGISTER_TYPE(PopupScreenView)

} // namespace Vexmire
