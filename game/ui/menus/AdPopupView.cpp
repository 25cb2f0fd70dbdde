/*
 * Counts down the seconds of an advertisement on a label and a fill sprite. Show loads the
 * countdown from waitTime and OnFrame takes unscaled time off it, but only while both _isWait and
 * _timerEnabled are set: Show sets the first, EnableTimer the second. Reaching zero raises
 * EventClose and clears both.
 */
#include "game/ui/menus/AdPopupView.h"

#include <cmath>

#include "game/ui/base/TextFormat.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpriteWidget.h"

namespace Vexmire {

void AdPopupView::ShowTime(float aSeconds) {
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    if (Platform::Label* label = lblTimer.Get())
        label->SetText(TextFormat::Format(_timerFormat, {static_cast<int>(std::nearbyint(aSeconds))}));
}

AdPopupView& AdPopupView::Show() {
    SetActive(true);
    _isWait = true;
    // Both start equal, so the first label refresh comes only after more than one second.
    _time = _prevUpdateTime = waitTime;
    ShowTime(waitTime);
    PopupScreenView::Show();
    return *this;
}

AdPopupView& AdPopupView::Hide() {
    PopupScreenView::Hide();
    return *this;
}

AdPopupView& AdPopupView::SetTimerFormat(std::string aFormat) {
    _timerFormat = std::move(aFormat);
    return *this;
}

AdPopupView& AdPopupView::EnableTimer(bool aEnabled) {
    // Disabling only pauses: OnFrame returns before _time changes, so enabling again resumes from
    // the same value.
    _timerEnabled = aEnabled;
    if (Platform::Label* label = lblTimer.Get())
        label->GetSceneObject().SetActive(aEnabled);
    return *this;
}

AdPopupView& AdPopupView::SetDescription(const std::string& aText) {
    if (Platform::Label* label = lblDescription.Get())
        label->SetText(aText);
    return *this;
}

void AdPopupView::OnFrame() {
    if (!_isWait || !_timerEnabled)
        return;
    _time -= Platform::Time::UnscaledDeltaTime();
    // The fill follows every counted frame, unlike the label; a waitTime of 0 gives an empty fill
    // instead of a division by zero.
    if (Platform::SpriteWidget* fill = sprFill.Get())
        fill->SetFillAmount(waitTime > 0.0f ? _time / waitTime : 0.0f);
    if (_prevUpdateTime - _time > 1.0f) {
        // From 20, a frame that reaches 18.99 refreshes the label to 19, and the next refresh
        // waits until _time is below 17.99.
        _prevUpdateTime = _time;
        ShowTime(_time);
    }
    if (_time <= 0.0f) {
        EventClose.Invoke();
        // Show does not set this flag again, so another countdown needs EnableTimer(true) as well.
        _timerEnabled = false;
        _isWait = false;
    }
}

void AdPopupView::Describe(Platform::TypeBuilder<AdPopupView>& aType) {
    aType.Base<PopupScreenView>();
    aType.Field("lblDescription", &AdPopupView::lblDescription).Serialized();
    aType.Field("lblTimer", &AdPopupView::lblTimer).Serialized();
    aType.Field("sprFill", &AdPopupView::sprFill).Serialized();
    aType.Field("waitTime", &AdPopupView::waitTime).Serialized();
}

PLATFORM_REGISTER_TYPE(AdPopupView)

} // namespace Vexmire
